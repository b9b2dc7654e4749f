// Drive C: on a host directory: create, write and close, the current
// directory, and the critical error of a drive that is not ready.
#include <cctype>

#include "host/console_io.hpp"
#include "host/cp437.hpp"
#include "host/dos_files.hpp"
#include "pc/dos.hpp"

namespace pc {

namespace {

constexpr uint16_t first_file_handle = 5;
constexpr uint16_t handle_count = 20;

// The cast matters: toupper has no defined result for a negative char, which a byte from 80h up
// can be.
std::string upper(std::string text) {
    for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

// Resolves everything before the last component to a host directory and leaves that last one in
// NAME, unchecked. With current directory WORK, C:SUB\A.TXT becomes \WORK\SUB\A.TXT: WORK and SUB
// are looked up in turn and NAME is A.TXT. Drive numbers count from A as 0, so 2 is C.
std::optional<std::filesystem::path> Dos::host_directory(const std::string& dos_path, std::string& name) const {
    std::string path = dos_path;
    if (path.size() >= 2 && path[1] == ':') {
        if (std::toupper(static_cast<unsigned char>(path[0])) != 'C') return std::nullopt;
        path = path.substr(2);
    } else if (current_drive_ != 2) {
        return std::nullopt;
    }
    if (path.empty() || path[0] != '\\') path = "\\" + current_dir_ + (current_dir_.empty() ? "" : "\\") + path;
    std::filesystem::path dir = drive_c_;
    std::size_t start = 1;
    for (std::size_t sep; (sep = path.find('\\', start)) != std::string::npos; start = sep + 1) {
        std::string part = path.substr(start, sep - start);
        if (part.empty()) continue;
        if (auto found = host::DosDir(dir).find(part)) dir = *found;
        else return std::nullopt;
    }
    name = path.substr(start);
    if (!std::filesystem::is_directory(dir)) return std::nullopt;
    return dir;
}

// Lets the int 24h handler decide: true means retry, false means fail the call. The flag byte in
// the kernel segment is 1 while the handler runs.
bool Dos::critical_error() {
    Cpu& c = m_.cpu;
    const Cpu saved = c;
    c.ax = uint16_t(0x3900 | current_drive_);  // disk error while writing, data area
    c.di = 0x0002;                            // drive not ready
    m_.mem.write8(kernel_segment, critical_error_offset, 1);
    m_.interrupt(0x24);
    m_.mem.write8(kernel_segment, critical_error_offset, 0);
    // AL must be read before the saved registers come back, since restoring them overwrites the
    // answer.
    uint8_t answer = c.al();
    c = saved;
    if (answer == 2) terminate(0, std::nullopt);
    return answer == 1;
}

void Dos::create_file() {
    Cpu& c = m_.cpu;
    while (drive_not_ready_) {
        if (!critical_error()) return fail(dos_error::fail_on_int24);
    }
    std::string name;
    auto dir = host_directory(m_.mem.read_text(c.ds, c.dx, 128), name);
    if (!dir) return fail(dos_error::path_not_found);
    // The handle is chosen before the host file is touched, so a full table (5 to 19 in use)
    // neither creates nor empties a file.
    uint16_t handle = first_file_handle;
    while (handle < handle_count && handles_.count(handle)) ++handle;
    if (handle == handle_count) return fail(dos_error::too_many_open);
    host::OpenResult opened = host::DosDir(*dir).create_or_empty(upper(name));
    if (!opened.file) return fail(uint16_t(opened.error));
    handles_[handle] = opened.file;
    c.ax = handle;
}

void Dos::close_handle() {
    Cpu& c = m_.cpu;
    // Handles 0 to 4 never enter the table, so closing one does nothing and reports no error.
    if (c.bx < first_file_handle) return;
    auto it = handles_.find(c.bx);
    if (it == handles_.end()) return fail(dos_error::invalid_handle);
    std::fclose(it->second);
    handles_.erase(it);
}

void Dos::write_handle() {
    Cpu& c = m_.cpu;
    std::string bytes(c.cx, '\0');
    m_.mem.read_block(c.ds, c.dx, {reinterpret_cast<uint8_t*>(bytes.data()), bytes.size()});
    if (c.bx == 1 || c.bx == 2) {
        std::string text = host::cp437_to_utf8(bytes);
        c.bx == 1 ? console_.write_out(text) : console_.write_err(text);
        // The count is of the program's bytes, not of the UTF-8 text, which can be longer.
        c.ax = c.cx;
        return;
    }
    auto it = handles_.find(c.bx);
    if (it == handles_.end()) return fail(dos_error::invalid_handle);
    std::size_t count = bytes.size();
    // A limit on free space shortens the write instead of failing it: 512 bytes with 100 left
    // writes 100, returns AX = 100 and leaves 0.
    if (free_bytes_ && *free_bytes_ < count) count = std::size_t(*free_bytes_);
    std::size_t written = std::fwrite(bytes.data(), 1, count, it->second);
    std::fflush(it->second);
    if (free_bytes_) *free_bytes_ -= written;
    c.ax = uint16_t(written);
}

void Dos::get_current_directory() {
    Cpu& c = m_.cpu;
    // DL 0 means the current drive and 1 means A, so 3 gives drive 2, which is C.
    uint8_t drive = c.dl() == 0 ? current_drive_ : uint8_t(c.dl() - 1);
    if (drive != 2) return fail(dos_error::invalid_drive);
    m_.mem.write_text(c.ds, c.si, current_dir_);
    c.ax = 0x0100;
}

}  // namespace pc
