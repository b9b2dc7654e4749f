// bandsolve's whole run: run parameters, mesh mask, obstacles, right-hand sides.
#include "bandsolve/bandsolve.hpp"
#include "fuzz/program_files.hpp"
#include "fuzz/program_run.hpp"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    fuzz::run_program_checked(fuzz::split_input(data, size), fuzz::program_files::bandsolve, bandsolve_main);
    return 0;
}
