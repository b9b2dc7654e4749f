/*
 * Builds the scripted platform on a console and screen of its own or on the caller's, runs a
 * program body on it and gathers the outcome. After construction io and screen hide which of the
 * two it is, so both forms of the run share one path.
 */
#include "tests/support/in_process.hpp"

#include <utility>

namespace suite_test {

InProcess::InProcess(const std::filesystem::path& path, std::vector<std::string> args, std::string input)
    : io(own_io_.emplace(std::move(input))), screen(own_screen_.emplace()), dir(path) {
    services.args = std::move(args);
}

InProcess::InProcess(host::ScriptedConsole& console, host::TextScreen& text_screen,
                     const std::filesystem::path& path, std::vector<std::string> args)
    : io(console), screen(text_screen), dir(path) {
    services.args = std::move(args);
}

InProcessRun run_in_process(InProcess& platform, const rec::ProgramMain& main) {
    InProcessRun result;
    result.exit_code = platform.run(main);
    result.out = platform.io.out;
    result.err = platform.io.err;
    // Command lines pile up over the life of the platform, so a second run on the same one reports
    // those of the first as well.
    result.commands = platform.commands;
    return result;
}

InProcessRun run_in_process(const std::filesystem::path& dir, const rec::ProgramMain& main,
                            std::vector<std::string> args, std::string input) {
    InProcess platform(dir, std::move(args), std::move(input));
    return run_in_process(platform, main);
}

}  // namespace suite_test
