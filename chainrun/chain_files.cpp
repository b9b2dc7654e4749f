#include "chainrun/chain_files.hpp"

#include <cstdio>
#include <string>

#include "common/runtime_stop.hpp"

namespace chainrun {
namespace {

// Ends the driver at once; the exit code is the DOS error number.
[[noreturn]] void dos_error_stop(int dos_error, const std::string& place) {
    throw rec::ProgramStop{dos_error, runtime_error_message(dos_error, place)};
}

}  // namespace

std::string runtime_error_message(int dos_error, std::string_view place) {
    char number[16];
    std::snprintf(number, sizeof number, "%03d", dos_error);
    return "Runtime error " + std::string(number) + " at " + std::string(place) + ".\r\n";
}

// open_read_write never creates a file, so a file removed meanwhile stays
// removed; a file that refuses writing (read-only) does not open.
bool FileExists(const host::DosDir& dir, std::string_view name) {
    host::OpenResult opened = dir.open_read_write(name);
    if (!opened.file) return false;
    std::fclose(opened.file);
    return true;
}

void DeleteIfExists(const host::DosDir& dir, std::string_view name) {
    if (!FileExists(dir, name)) return;
    if (int error = dir.remove(name))
        dos_error_stop(error, "DeleteIfExists(" + std::string(name) + ")");
}

void RenameIfExists(const host::DosDir& dir, std::string_view old_name, std::string_view new_name) {
    if (!FileExists(dir, old_name)) return;
    DeleteIfExists(dir, new_name);
    if (int error = dir.rename(old_name, new_name))
        dos_error_stop(error, "RenameIfExists(" + std::string(old_name) + ", " + std::string(new_name) + ")");
}

}  // namespace chainrun
