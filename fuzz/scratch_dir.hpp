// The directory a fuzz target runs its program in: one per process, emptied
// before each run and removed when the process ends.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace fuzz {

// The entries of a directory: a regular file's bytes by name; any other kind
// of entry (a directory, a link) is listed with the bytes "<not a file>".
using Snapshot = std::map<std::string, std::string>;

class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Empties the directory and writes FILES into it (a later file of the same name wins).
    void fill(const std::vector<std::pair<std::string, std::string>>& files) const;
    Snapshot snapshot() const;

private:
    std::filesystem::path path_;
};

}  // namespace fuzz
