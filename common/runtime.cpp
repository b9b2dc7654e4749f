#include "common/runtime.hpp"

#include <fenv.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <optional>

#include "common/runtime_stop.hpp"
#include "host/command_processor.hpp"
#include "host/signal_sets.hpp"
#include "host/standard_handles.hpp"
#include "host/terminal.hpp"
#include "host/write_fully.hpp"

namespace rec {

namespace {

// The console of the program running now, for the fault handler's line end.
const Console* volatile running_console = nullptr;

// Messages of the fault handler, formed before it is installed, so the
// handler itself only writes bytes.
struct FaultMessages {
    std::string int_divide = int_divide_message();
    std::string invalid = math_message(fault::invalid);
    std::string divide = math_message(fault::divide_by_zero);
    std::string overflow = math_message(fault::overflow);
};
const FaultMessages* fault_messages = nullptr;

// A floating-point fault or integer division by zero: the gathered console
// output and the terminal given back, the pending line end, the run-time
// error message, and the end of the process (async-signal-safe).
extern "C" void on_arithmetic_fault(int, siginfo_t* info, void*) {
    host::prepare_signal_end();
    const Console* con = running_console;
    if (con && con->line_pending()) host::write_fully(STDOUT_FILENO, "\r\n");
    const FaultMessages& m = *fault_messages;
    switch (info->si_code) {
    case FPE_INTDIV:
    case FPE_INTOVF:
        host::write_fully(STDERR_FILENO, m.int_divide);
        _exit(255);
    case FPE_FLTDIV:
        host::write_fully(STDERR_FILENO, m.divide);
        _exit(128 + fault::divide_by_zero);
    case FPE_FLTOVF:
        host::write_fully(STDERR_FILENO, m.overflow);
        _exit(128 + fault::overflow);
    default:
        host::write_fully(STDERR_FILENO, m.invalid);
        _exit(128 + fault::invalid);
    }
}

void trap_arithmetic_faults() {
    static const FaultMessages messages;
    fault_messages = &messages;
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_sigaction = on_arithmetic_fault;
    action.sa_flags = SA_SIGINFO;
    action.sa_mask = host::ending_signals_held();
    sigaction(SIGFPE, &action, nullptr);
    feenableexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
}

// Makes a console the fault handler's for as long as it lives.
class FaultConsole {
public:
    explicit FaultConsole(const Console& con) : outer_(running_console) { running_console = &con; }
    ~FaultConsole() { running_console = outer_; }
    FaultConsole(const FaultConsole&) = delete;
    FaultConsole& operator=(const FaultConsole&) = delete;

private:
    const Console* outer_;
};

}  // namespace

std::string Runtime::next_name_argument() {
    if (names_taken_ < sv.args.size()) return sv.args[names_taken_++];
    return {};
}

int run_stopping(host::ConsoleIO& io, const std::function<int()>& body, const std::function<void()>& closing) {
    std::optional<ProgramStop> stop;
    int code = 0;
    try {
        code = body();
    } catch (const ProgramStop& s) {
        stop = s;
    } catch (const host::ConsoleWriteFailed&) {
        stop = console_write_stop();
    }
    // The first failure is the one reported; a console that fails again
    // meanwhile changes nothing.
    try {
        closing();
        io.flush();
    } catch (const host::ConsoleWriteFailed&) {
        if (!stop) stop = console_write_stop();
    }
    if (!stop) return code;
    try {
        if (!stop->message.empty()) io.write_err(stop->message);
    } catch (const host::ConsoleWriteFailed&) {
    }
    return stop->exit_code;
}

int run_program(host::Services& services, const ProgramMain& main) {
    Runtime rt(services);
    FaultConsole fault_console(rt.con);
    return run_stopping(services.io, [&] { return main(rt); }, [&] { rt.con.end_of_program(); });
}

int run_process(int argc, char** argv, const ProgramMain& main) {
    host::ProcessConsole process_console;
    trap_arithmetic_faults();
    host::ConsoleIO& io = host::standard_console();
    host::DosDir dir(".");
    host::TextScreen screen(io.out_is_terminal() ? &io : nullptr);
    host::Keyboard keyboard(io);
    host::Services services{io, dir, screen, keyboard, std::vector<std::string>(argv + 1, argv + argc),
                            [&dir, &io](std::string_view line) { host::run_command_line(dir, line, io); }};
    return run_program(services, main);
}

}  // namespace rec
