#include "common/runtime.hpp"
#include "windprep/windprep.hpp"

int main(int argc, char** argv) { return rec::run_process(argc, argv, windprep_main); }
