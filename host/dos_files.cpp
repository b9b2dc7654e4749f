#include "host/dos_files.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace fs = std::filesystem;

namespace host {
namespace {

bool same_name_ignoring_case(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

int dos_error_of(int err) {
    switch (err) {
    case ENOENT: case ENOTDIR: return dos_error::file_not_found;
    case EMFILE: case ENFILE: return dos_error::too_many_open;
    case EEXIST: return dos_error::file_exists;
    default: return dos_error::access_denied;
    }
}

OpenResult failure(int err) { return {nullptr, dos_error_of(err)}; }

// Opens with open(2) flags and wraps the descriptor in a stdio stream.
OpenResult open_with(const fs::path& p, int flags, const char* mode) {
    int fd = ::open(p.c_str(), flags | O_CLOEXEC, 0666);
    if (fd < 0) return failure(errno);
    std::FILE* f = fdopen(fd, mode);
    if (!f) {
        int err = errno;
        ::close(fd);
        return failure(err);
    }
    return {f, 0};
}

// The DOS read-only attribute: a file that its owner may not write (whoever
// runs the program) or that we may not write.
bool read_only(const fs::path& p) {
    struct stat st;
    if (::stat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    return (st.st_mode & S_IWUSR) == 0 || ::access(p.c_str(), W_OK) != 0;
}

// Opens an existing file for reading alone. A fifo waits for its writer and
// then reads to its end; a directory is refused.
OpenResult open_for_reading(const fs::path& p) {
    OpenResult r = open_with(p, O_RDONLY, "rb");
    struct stat st;
    if (r.file && ::fstat(::fileno(r.file), &st) == 0 && S_ISDIR(st.st_mode)) {
        std::fclose(r.file);
        return {nullptr, dos_error::access_denied};
    }
    return r;
}

// Opens an existing file for reading and writing, unless it refuses writing.
OpenResult open_writable(const fs::path& p) {
    return read_only(p) ? OpenResult{nullptr, dos_error::access_denied} : open_with(p, O_RDWR, "r+b");
}

}  // namespace

std::optional<fs::path> DosDir::find(std::string_view name) const {
    if (name.empty()) return std::nullopt;
    std::error_code ec;
    fs::path exact = dir_ / fs::path(name);
    if (fs::exists(exact, ec)) return exact;
    if (name.find('/') != std::string_view::npos) return std::nullopt;
    // Several entries may differ only in case: take the first in name order.
    std::optional<fs::path> best;
    for (const auto& entry : fs::directory_iterator(dir_, ec)) {
        std::string entry_name = entry.path().filename().string();
        if (same_name_ignoring_case(entry_name, name) && (!best || entry.path() < *best))
            best = entry.path();
    }
    return best;
}

OpenResult DosDir::open_existing(std::string_view name) const {
    auto p = find(name);
    if (!p) return {nullptr, dos_error::file_not_found};
    return open_for_reading(*p);
}

OpenResult DosDir::open_read_write(std::string_view name) const {
    auto p = find(name);
    if (!p) return {nullptr, dos_error::file_not_found};
    return open_writable(*p);
}

OpenResult DosDir::create_new(std::string_view name) const {
    if (name.empty()) return {nullptr, dos_error::file_not_found};
    if (exists(name)) return {nullptr, dos_error::file_exists};
    return open_with(dir_ / fs::path(name), O_RDWR | O_CREAT | O_EXCL, "w+b");
}

OpenResult DosDir::open_or_create(std::string_view name) const {
    if (auto p = find(name)) return open_writable(*p);
    if (name.empty()) return {nullptr, dos_error::file_not_found};
    return open_with(dir_ / fs::path(name), O_RDWR | O_CREAT, "r+b");
}

OpenResult DosDir::create_or_empty(std::string_view name) const {
    if (name.empty()) return {nullptr, dos_error::file_not_found};
    fs::path p = find(name).value_or(dir_ / fs::path(name));
    if (read_only(p)) return {nullptr, dos_error::access_denied};
    return open_with(p, O_RDWR | O_CREAT | O_TRUNC, "w+b");
}

int DosDir::remove(std::string_view name) const {
    auto p = find(name);
    if (!p) return dos_error::file_not_found;
    if (read_only(*p)) return dos_error::access_denied;
    if (::unlink(p->c_str()) == 0) return 0;
    return errno == ENOENT ? dos_error::file_not_found : dos_error::access_denied;
}

int DosDir::rename(std::string_view from, std::string_view to) const {
    auto source = find(from);
    if (!source) return dos_error::file_not_found;
    if (to.empty() || exists(to)) return dos_error::access_denied;
    fs::path target = dir_ / fs::path(to);
    if (::renameat2(AT_FDCWD, source->c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    int err = errno;
    if (err == EINVAL || err == ENOSYS) {  // a file system without no-replace renames
        if (::rename(source->c_str(), target.c_str()) == 0) return 0;
        err = errno;
    }
    return err == ENOENT ? dos_error::file_not_found : dos_error::access_denied;
}

}  // namespace host
