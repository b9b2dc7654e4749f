// Variables for the reads of the reader targets: integers, reals and texts
// in the order of a list of kinds.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "common/layout.hpp"
#include "common/values.hpp"

namespace fuzz {

// One kind a variable: 'I' integer, 'R' real, 'A' text of its width.
struct Kind {
    char type;
    int width = 0;
};

std::vector<Kind> kinds_of(const rec::Layout& layout);  // the layout's data items
std::vector<Kind> kinds_of(std::string_view list);      // "IIRRR"

class ReadTargets {
public:
    // COUNT variables, their kinds taken from KINDS in turn.
    ReadTargets(const std::vector<Kind>& kinds, std::size_t count);
    ReadTargets(const ReadTargets&) = delete;  // the targets point into this object
    ReadTargets& operator=(const ReadTargets&) = delete;
    const rec::Targets& targets() const { return targets_; }

private:
    std::deque<int32_t> ints_;
    std::deque<float> reals_;
    std::deque<std::string> texts_;
    rec::Targets targets_;
};

}  // namespace fuzz
