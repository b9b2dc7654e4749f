// chainrun's whole chain: its flag and result set files, the key and line it
// reads, and what each started sibling leaves. No program is started: a
// sibling (PAGELA and VIDKAPTR among them) only leaves the files its
// "%% sibling" section names; C:\COMMAND.COM runs its built-in REN. Siblings
// that queue a new result set every time would keep the chain going for
// ever, as real ones would: after the first 64 starts they leave nothing.
#include <fstream>

#include "chainrun/run_chain.hpp"
#include "fuzz/program_files.hpp"
#include "fuzz/program_run.hpp"
#include "host/console_io.hpp"
#include "host/dos_files.hpp"
#include "host/keyboard.hpp"

namespace {

constexpr int starts_that_leave_files = 64;

// The sibling PATH leaves the files its sections name, each where absent; they go to LEFT.
void leave_files(const fuzz::SplitInput& input, const host::DosDir& dir, std::string_view path,
                 std::set<std::string>& left) {
    for (const auto& [program, files] : input.siblings) {
        if (fuzz::upper_name(program) != fuzz::upper_name(std::string(path))) continue;
        for (const std::string& name : files) {
            if (!fuzz::plain_file_name(name) || dir.exists(name)) continue;
            std::ofstream(dir.path() / name, std::ios::binary);
            left.insert(name);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    fuzz::SplitInput input = fuzz::split_input(data, size);
    fuzz::run_checked(input, fuzz::program_files::chainrun, [&](std::set<std::string>& left) {
        host::ScriptedConsole io(input.typed);
        host::DosDir dir(fuzz::scratch_dir().path());
        host::Keyboard keyboard(io);
        int starts = 0;
        chainrun::ChainServices services{io, dir, keyboard, [&](std::string_view path, std::string_view tail) {
                                             if (path == "C:\\COMMAND.COM")
                                                 fuzz::run_builtin_command(dir, tail, io);
                                             else if (++starts <= starts_that_leave_files)
                                                 leave_files(input, dir, path, left);
                                         }};
        chainrun_main(services);
    });
    return 0;
}
