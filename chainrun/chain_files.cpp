#include "chainrun/chain_files.hpp"

#include <fcntl.h>
#include <stdio.h>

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

// open_existing never creates a file, so a file removed meanwhile stays
// removed. It opens a file that refuses writing (read-only) for reading
// alone: only a read-write opening counts.
bool FileExists(const host::DosDir& dir, std::string_view name) {
    host::OpenResult opened = dir.open_existing(name);
    if (!opened.file) return false;
    bool read_write = (::fcntl(::fileno(opened.file), F_GETFL) & O_ACCMODE) == O_RDWR;
    std::fclose(opened.file);
    return read_write;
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
