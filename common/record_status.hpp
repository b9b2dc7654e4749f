// Outcome of a read and the branches a statement carries.
#pragma once

namespace rec {

enum class Status { ok, end, error };

// A statement's branches: a failure it carries a branch for is returned as a
// Status; any other failure stops the program.
enum Branch : unsigned { no_branch = 0, end_branch = 1, err_branch = 2, both_branches = 3 };

}  // namespace rec
