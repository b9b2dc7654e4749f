// VIDKAPTR's front end on its emulated PC: install with the prompt and its
// keys, or removal with "-D".
#include "fuzz/program_files.hpp"
#include "fuzz/program_run.hpp"
#include "vidkaptr/program.hpp"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    fuzz::run_program_checked(fuzz::split_input(data, size), fuzz::program_files::vidkaptr, vidkaptr_main);
    return 0;
}
