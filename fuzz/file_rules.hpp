// What a program may do to the files of its directory, and the check of a run
// against it. Any file not named in a program's rules must be left as it was,
// and no other file may appear.
#pragma once

#include <set>
#include <string>

#include "fuzz/scratch_dir.hpp"

namespace fuzz {

struct FileRules {
    std::set<std::string> creates;   // may appear where absent; one already there stays as it was
    std::set<std::string> rewrites;  // may appear, or change where present
    std::set<std::string> consumes;  // may be gone afterwards
};

// NAME in upper case, as DOS compares names.
std::string upper_name(std::string name);

// The first break of RULES between BEFORE and AFTER, named in one line, or ""
// when the run kept to them. Names are compared in upper case, as DOS
// matches them. The files in EXEMPT were left by started programs (where the
// program had removed them, or where there were none): they may be there.
std::string file_rule_break(const FileRules& rules, const Snapshot& before, const Snapshot& after,
                            const std::set<std::string>& exempt = {});

}  // namespace fuzz
