// currentfield's whole run: run parameters, mesh mask, obstacles, depth grid
// and mean depth, base stream function, solutions. KVZ is recorded, not run.
#include "currentfield/currentfield.hpp"
#include "fuzz/program_files.hpp"
#include "fuzz/program_run.hpp"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    fuzz::run_program_checked(fuzz::split_input(data, size), fuzz::program_files::currentfield, currentfield_main);
    return 0;
}
