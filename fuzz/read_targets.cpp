/*
 * Turns a layout or a string of kind letters into a list of kinds, then builds variables of those
 * kinds for a read to fill.
 */
#include "fuzz/read_targets.hpp"

namespace fuzz {

std::vector<Kind> kinds_of(const rec::Layout& layout) {
    std::vector<Kind> kinds;
    for (const rec::Item& item : layout.items()) {
        if (item.kind == rec::Item::I) kinds.push_back({'I'});
        else if (item.kind == rec::Item::A) kinds.push_back({'A', item.w == 0 ? 80 : item.w});
        else if (item.is_data()) kinds.push_back({'R'});
    }
    return kinds;
}

std::vector<Kind> kinds_of(std::string_view list) {
    std::vector<Kind> kinds;
    for (char c : list) kinds.push_back({c});
    return kinds;
}

ReadTargets::ReadTargets(const std::vector<Kind>& kinds, std::size_t count) {
    for (std::size_t i = 0; i < count && !kinds.empty(); ++i) {
        // Kinds repeat in turn: I, R with a count of 5 gives I, R, I, R, I.
        const Kind& k = kinds[i % kinds.size()];
        if (k.type == 'I') targets_.add(&ints_.emplace_back(0));
        else if (k.type == 'A') targets_.add(&texts_.emplace_back(static_cast<std::size_t>(k.width), ' '));
        else targets_.add(&reals_.emplace_back(0.0f));
    }
}

}  // namespace fuzz
