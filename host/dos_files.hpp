// DOS-style files in one directory of the host.
//
// A name is looked up exactly first, then case-insensitively among the
// directory's entries, so users may write domain.aux for DOMAIN.AUX.
// Failures are reported with DOS error numbers.
#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace host {

namespace dos_error {
constexpr int file_not_found = 2;
constexpr int too_many_open = 4;
constexpr int access_denied = 5;
constexpr int file_exists = 80;
}  // namespace dos_error

struct OpenResult {
    std::FILE* file = nullptr;  // owned by the caller; close with std::fclose
    int error = 0;              // DOS error number when file is null
};

class DosDir {
public:
    explicit DosDir(std::filesystem::path dir = ".") : dir_(std::move(dir)) {}

    const std::filesystem::path& path() const { return dir_; }
    // The host path of an existing file (exact, then case-insensitive match).
    std::optional<std::filesystem::path> find(std::string_view name) const;
    bool exists(std::string_view name) const { return find(name).has_value(); }

    OpenResult open_existing(std::string_view name) const;   // for reading alone, from the start
    OpenResult open_read_write(std::string_view name) const; // an existing file that allows writing
    OpenResult create_new(std::string_view name) const;      // fails when the name exists
    OpenResult open_or_create(std::string_view name) const;  // never truncates
    OpenResult create_or_empty(std::string_view name) const;
    int remove(std::string_view name) const;                 // 0 or a DOS error number
    int rename(std::string_view from, std::string_view to) const;  // never replaces a file

private:
    std::filesystem::path dir_;
};

}  // namespace host
