// topoprep's whole run: domain file, user data file, frame mask, zoom record
// and backups, colour file, boundary flag, and the typed answers.
#include "fuzz/program_files.hpp"
#include "fuzz/program_run.hpp"
#include "topoprep/topoprep.hpp"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    fuzz::run_program_checked(fuzz::split_input(data, size), fuzz::program_files::topoprep, topoprep_main);
    return 0;
}
