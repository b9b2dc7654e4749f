/*
 * Runs a body of code on a freshly filled scratch directory and aborts the process when the
 * directory afterwards breaks the file rules. run_program_checked builds the scripted services and
 * gives run_checked a body that runs the program under run_trapping_faults. A trapped fault ends
 * only that body, so the file check still follows. The scratch directory and the jump buffer
 * belong to the whole process, so runs must follow one another and never overlap.
 */
#include "fuzz/program_run.hpp"

#include <dirent.h>
#include <fenv.h>
#include <setjmp.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <set>

#include "host/command_processor.hpp"
#include "host/console_io.hpp"
#include "host/dos_files.hpp"
#include "host/keyboard.hpp"
#include "host/services.hpp"
#include "host/text_screen.hpp"

namespace fuzz {
namespace {

constexpr int trapped = FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW;

sigjmp_buf fault_jump;

// Jumps out, because returning from the handler could execute the faulting instruction again. The
// jump skips the destructors of the abandoned frames.
extern "C" void on_fault(int) { siglongjmp(fault_jump, 1); }

// The open descriptors, but for the one that lists them.
std::set<int> open_descriptors() {
    std::set<int> fds;
    if (DIR* d = opendir("/proc/self/fd")) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.') fds.insert(std::atoi(e->d_name));
        fds.erase(dirfd(d));
        closedir(d);
    }
    return fds;
}

}  // namespace

const ScratchDir& scratch_dir() {
    static const ScratchDir dir;
    return dir;
}

bool run_builtin_command(const host::DosDir& dir, std::string_view line, host::ConsoleIO& console) {
    if (!host::is_built_in_command(line)) return false;
    host::run_command_line(dir, line, console);
    return true;
}

bool run_trapping_faults(const std::function<void()>& body) {
    std::set<int> fds = open_descriptors();
    struct sigaction action {}, previous {};
    action.sa_handler = on_fault;
    sigemptyset(&action.sa_mask);
    sigaction(SIGFPE, &action, &previous);
    volatile bool ended_by_fault = false;
    // The 1 saves the signal mask: SIGFPE is blocked inside its handler, and the jump must unblock
    // it for the next run's faults.
    if (sigsetjmp(fault_jump, 1) == 0) {
        // Cleared before unmasking, since a flag left raised could trap at once.
        feclearexcept(FE_ALL_EXCEPT);
        feenableexcept(trapped);
        body();
    } else {
        ended_by_fault = true;
    }
    fedisableexcept(trapped);
    feclearexcept(FE_ALL_EXCEPT);
    sigaction(SIGFPE, &previous, nullptr);
    // Files abandoned by the jump are still open; without this, repeated faults would use up the
    // process's descriptors.
    if (ended_by_fault)
        for (int fd : open_descriptors())
            if (!fds.count(fd)) close(fd);
    return !ended_by_fault;
}

void run_checked(const SplitInput& input, const FileRules& rules, const CheckedBody& body) {
    const ScratchDir& dir = scratch_dir();
    dir.fill(input.files);
    Snapshot before = dir.snapshot();
    std::set<std::string> left;
    body(left);
    std::set<std::string> exempt;
    for (const std::string& name : left) exempt.insert(upper_name(name));
    std::string broken = file_rule_break(rules, before, dir.snapshot(), exempt);
    if (!broken.empty()) {
        std::fprintf(stderr, "suite fuzz: %s\n", broken.c_str());
        std::abort();
    }
}

void run_program_checked(const SplitInput& input, const FileRules& rules, const rec::ProgramMain& main) {
    run_checked(input, rules, [&](std::set<std::string>&) {
        host::ScriptedConsole io(input.typed);
        host::TextScreen screen;
        host::DosDir dir(scratch_dir().path());
        host::Keyboard keyboard(io);
        host::Services services{io, dir, screen, keyboard, input.args,
                                [&dir, &io](std::string_view line) { run_builtin_command(dir, line, io); }};
        run_trapping_faults([&] { rec::run_program(services, main); });
    });
}

}  // namespace fuzz
