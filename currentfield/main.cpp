/*
 * Passes the command line and currentfield_main to rec::run_process and returns its result.
 */
#include "common/runtime.hpp"
#include "currentfield/currentfield.hpp"

int main(int argc, char** argv) { return rec::run_process(argc, argv, currentfield_main); }
