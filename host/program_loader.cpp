#include "host/program_loader.hpp"

#include <algorithm>

#include "host/child_process.hpp"
#include "host/command_processor.hpp"

namespace fs = std::filesystem;

namespace host {
namespace {

constexpr std::string_view command_processor = "C:\\COMMAND.COM";

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool same_ignoring_case(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return upper(x) == upper(y); });
}

// NAME without its .EXE or .COM, or nullopt when it has neither.
std::optional<std::string_view> without_program_extension(std::string_view name) {
    if (name.size() <= 4) return std::nullopt;
    std::string_view ext = name.substr(name.size() - 4);
    if (!same_ignoring_case(ext, ".EXE") && !same_ignoring_case(ext, ".COM")) return std::nullopt;
    return name.substr(0, name.size() - 4);
}

std::optional<fs::path> find_in(const DosDir& place, std::string_view name) {
    if (auto p = place.find(name); p && runnable(*p)) return p;
    if (auto bare = without_program_extension(name))
        if (auto p = place.find(*bare); p && runnable(*p)) return p;
    return std::nullopt;
}

}  // namespace

std::vector<std::string> tail_arguments(std::string_view tail) { return blank_separated_words(tail); }

fs::path own_executable_dir() {
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec).parent_path();
}

// A path with a directory part is looked for there (DOS backslashes taken as
// separators); the host has no drives, so a drive-qualified path names nothing.
std::optional<fs::path> ProgramLoader::find(std::string_view path) const {
    if (path.empty() || path.find(':') != std::string_view::npos) return std::nullopt;
    std::string host_path(path);
    std::replace(host_path.begin(), host_path.end(), '\\', '/');
    std::size_t slash = host_path.rfind('/');
    if (slash != std::string::npos)
        return find_in(DosDir(dir_.path() / host_path.substr(0, slash)), host_path.substr(slash + 1));
    if (auto p = find_in(dir_, path)) return p;
    for (const auto& [name, file] : own_)
        if (same_ignoring_case(name, path) && runnable(file)) return file;
    return std::nullopt;
}

void ProgramLoader::run(std::string_view path, std::string_view tail) const {
    if (same_ignoring_case(path, command_processor)) {
        run_command_line(dir_, tail, console_);
        return;
    }
    if (auto program = find(path)) run_and_wait(console_, *program, dir_.path(), tail_arguments(tail));
}

}  // namespace host
