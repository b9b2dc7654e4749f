#include "host/command_processor.hpp"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "host/child_process.hpp"
#include "host/dos_files.hpp"

namespace fs = std::filesystem;

namespace host {
namespace {

std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

bool has_program_extension(const std::string& name) {
    if (name.size() < 4) return false;
    std::string ext = upper(name.substr(name.size() - 4));
    return ext == ".EXE" || ext == ".COM";
}

// The names a command may stand for: as typed, then without its .EXE or
// .COM, or with .COM and .EXE added.
std::vector<std::string> candidate_names(const std::string& command) {
    if (has_program_extension(command)) return {command, command.substr(0, command.size() - 4)};
    return {command, command + ".COM", command + ".EXE"};
}

// A program in a PATH directory: NAME as typed, in upper case or in lower
// case; one lookup each, where listing the directory would cost far more.
std::optional<fs::path> find_on_path(const fs::path& dir, const std::string& name) {
    for (const std::string& spelling : {name, upper(name), lower(name)})
        if (fs::path p = dir / spelling; runnable(p)) return p;
    return std::nullopt;
}

// The current directory first, any spelling of the name; then each PATH
// directory in turn.
std::optional<fs::path> find_program(const DosDir& dir, const std::string& command) {
    const std::vector<std::string> names = candidate_names(command);
    for (const std::string& name : names)
        if (auto p = dir.find(name); p && runnable(*p)) return p;
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "";
    while (!rest.empty()) {
        std::size_t colon = rest.find(':');
        std::string_view entry = rest.substr(0, colon);
        if (!entry.empty())
            for (const std::string& name : names)
                if (auto p = find_on_path(fs::path(entry), name)) return p;
        rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
    }
    return std::nullopt;
}

// The built-in commands' messages, each on a line of its own.
constexpr std::string_view file_not_found = "File not found\r\n";
constexpr std::string_view rename_failed = "Duplicate file name or file not found\r\n";
constexpr std::string_view access_denied = "Access denied\r\n";
constexpr std::string_view parameters_wrong = "Invalid number of parameters\r\n";

void delete_files(const DosDir& dir, const std::vector<std::string>& names, ConsoleIO& console) {
    if (names.empty()) console.write_out(parameters_wrong);
    for (const std::string& name : names) {
        int error = dir.remove(name);
        if (error == dos_error::file_not_found) console.write_out(file_not_found);
        else if (error != 0) console.write_out(access_denied);
    }
}

// A missing file and a new name that is taken are one message, as in DOS.
void rename_file(const DosDir& dir, const std::vector<std::string>& names, ConsoleIO& console) {
    if (names.size() != 2) {
        console.write_out(parameters_wrong);
        return;
    }
    bool taken = dir.exists(names[1]);
    int error = dir.rename(names[0], names[1]);
    if (error == dos_error::file_not_found || (error != 0 && taken)) console.write_out(rename_failed);
    else if (error != 0) console.write_out(access_denied);
}

using BuiltIn = void (*)(const DosDir&, const std::vector<std::string>&, ConsoleIO&);

struct BuiltInCommand {
    std::string_view verb;
    BuiltIn run;
};

constexpr BuiltInCommand built_in_commands[] = {
    {"DEL", delete_files}, {"ERASE", delete_files}, {"REN", rename_file}, {"RENAME", rename_file}};

// The built-in command that WORD names in any case, or nullptr.
BuiltIn built_in(const std::string& word) {
    const std::string verb = upper(word);
    for (const BuiltInCommand& c : built_in_commands)
        if (c.verb == verb) return c.run;
    return nullptr;
}

// The words of a command line without the /C that may come first.
std::vector<std::string> command_words(std::string_view command_line) {
    std::vector<std::string> words = blank_separated_words(command_line);
    if (!words.empty() && upper(words.front()) == "/C") words.erase(words.begin());
    return words;
}

}  // namespace

void run_command_line(const DosDir& dir, std::string_view command_line, ConsoleIO& console) {
    std::vector<std::string> words = command_words(command_line);
    if (words.empty()) return;

    std::vector<std::string> args(words.begin() + 1, words.end());
    if (BuiltIn run = built_in(words.front())) {
        run(dir, args, console);
    } else if (auto program = find_program(dir, words.front())) {
        run_and_wait(console, *program, dir.path(), args);
    }
}

bool is_built_in_command(std::string_view command_line) {
    std::vector<std::string> words = command_words(command_line);
    return !words.empty() && built_in(words.front());
}

}  // namespace host
