// The driver's file routines: every decision is the mere presence of a file.
#pragma once

#include <string>
#include <string_view>

#include "host/dos_files.hpp"

namespace chainrun {

// True when NAME is a file that can be opened for reading and writing; a
// missing file, a read-only file and a directory all count as absent.
bool FileExists(const host::DosDir& dir, std::string_view name);
// Deletes NAME when FileExists; a failing delete stops the driver with a run-time error.
void DeleteIfExists(const host::DosDir& dir, std::string_view name);
// When OLD_NAME exists: deletes NEW_NAME if it exists, then renames; a failing
// rename stops the driver with a run-time error.
void RenameIfExists(const host::DosDir& dir, std::string_view old_name, std::string_view new_name);

// "Runtime error NNN at PLACE." with the DOS error number in three digits.
std::string runtime_error_message(int dos_error, std::string_view place);

}  // namespace chainrun
