// Linked into every fuzz target: no leak check. A run that a floating-point
// fault ends leaves the program's objects behind, as the process that the
// run-time error ends would; leaks are not what these targets look for.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
