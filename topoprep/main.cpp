/*
 * Passes the command line to topoprep_main and returns run_process's result.
 */
#include "common/runtime.hpp"
#include "topoprep/topoprep.hpp"

int main(int argc, char** argv) { return rec::run_process(argc, argv, topoprep_main); }
