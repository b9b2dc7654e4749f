// PAGELA's whole run: its group argument, the message text and colour files,
// and the Enter it may wait for.
#include "fuzz/program_files.hpp"
#include "fuzz/program_run.hpp"
#include "pagela/message_page.hpp"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    fuzz::run_program_checked(fuzz::split_input(data, size), fuzz::program_files::pagela, pagela_main);
    return 0;
}
