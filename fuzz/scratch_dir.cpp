/*
 * Creates the scratch directory, refills it before a run and captures its contents as a map, so
 * that two snapshots can be compared.
 */
#include "fuzz/scratch_dir.hpp"

#include <stdlib.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace fuzz {

ScratchDir::ScratchDir() {
    std::string pattern = (fs::temp_directory_path() / "suite-fuzz.XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real name afterwards.
    if (!mkdtemp(pattern.data())) {
        std::perror("suite fuzz: scratch directory");
        std::abort();
    }
    path_ = pattern;
}

ScratchDir::~ScratchDir() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

void ScratchDir::fill(const std::vector<std::pair<std::string, std::string>>& files) const {
    for (const fs::directory_entry& e : fs::directory_iterator(path_)) fs::remove_all(e.path());
    for (const auto& [name, bytes] : files) {
        std::ofstream f(path_ / name, std::ios::binary | std::ios::trunc);
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
}

Snapshot ScratchDir::snapshot() const {
    Snapshot entries;
    for (const fs::directory_entry& e : fs::directory_iterator(path_)) {
        std::string name = e.path().filename().string();
        // is_regular_file follows links, so a link to a regular file needs the second test.
        if (!e.is_regular_file() || e.is_symlink()) {
            entries[name] = "<not a file>";
            continue;
        }
        std::ifstream f(e.path(), std::ios::binary);
        entries[name].assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
    return entries;
}

}  // namespace fuzz
