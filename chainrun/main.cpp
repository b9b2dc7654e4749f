#include "chainrun/break_key.hpp"
#include "chainrun/run_chain.hpp"
#include "host/program_loader.hpp"
#include "host/standard_handles.hpp"

namespace {

// The suite's own programs, beside this executable.
std::vector<host::OwnProgram> suite_programs() {
    std::filesystem::path here = host::own_executable_dir();
    return {{"PAGELA.EXE", here / "pagela"}, {"VIDKAPTR.EXE", here / "vidkaptr"}};
}

}  // namespace

int main() {
    host::ProcessConsole process_console;
    chainrun::check_break_key();
    host::ConsoleIO& io = host::standard_console();
    host::DosDir dir(".");
    host::Keyboard keyboard(io);
    host::ProgramLoader loader(dir, io, suite_programs());
    chainrun::ChainServices services{io, dir, keyboard, [&loader](std::string_view path, std::string_view tail) {
                                         loader.run(path, tail);
                                     }};
    return chainrun_main(services);
}
