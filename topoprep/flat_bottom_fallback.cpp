// Fewer than three accepted samples: a console box says which mean depth the
// flat bottom gets (box A: of all samples, box B: of the one or two accepted).
#include <array>
#include <string>

#include "common/runtime.hpp"
#include "common/shared_routines.hpp"
#include "topoprep/text.hpp"
#include "topoprep/topo.hpp"

namespace topo {
namespace {

constexpr std::size_t inner_length = 47;

using BoxTexts = std::array<std::string_view, 3>;

constexpr BoxTexts box_a = {
    "  No data on depth is accepted. Therfore, the  ",
    "  flat bottom is defined with the depth equal  ",
    "   to the average value of data in the file:   ",
};
constexpr BoxTexts box_b = {
    "  The number of acepted data is sufficient to  ",
    "   define a flat bottom  with the depth equal  ",
    "   to the average value of data in the file:   ",
};

// 8 blanks, LEFT, the 47 inner characters, RIGHT, 23 blanks: 80 characters.
std::string box_line(char left, std::string_view inner, char right) {
    return std::string(8, ' ') + left + std::string(inner) + right + std::string(23, ' ');
}

std::string side_line() { return box_line(box::vertical, std::string(inner_length, ' '), box::vertical); }

// A side line with the name's first L characters (L the position of its last
// non-blank) at positions P..P+L-1 of the line, P = (44 - L) div 2 + 10. With
// at most 30 characters the name always lies inside the box.
std::string name_line(std::string_view name) {
    std::string line = side_line();
    const std::size_t length = name.size();
    const std::size_t p = (44 - length) / 2 + 10;
    line.replace(p - 1, length, name);
    return line;
}

}  // namespace

void flat_bottom_fallback(Topo& t) {
    const bool none = t.accepted == 0;
    if (none) {
        t.mean_depth = t.mean_all;
    } else {
        float sum = 0.0f;
        for (int32_t k = 0; k < t.accepted; ++k) sum = static_cast<float>(static_cast<double>(sum) + t.depth[k]);
        t.mean_depth = static_cast<float>(static_cast<double>(sum) / t.accepted);
    }
    const BoxTexts& texts = none ? box_a : box_b;

    const std::string horizontal(inner_length, box::horizontal);
    const std::array<std::string, 8> lines = {
        box_line(box::top_left, horizontal, box::top_right),
        side_line(),
        box_line(box::vertical, texts[0], box::vertical),
        box_line(box::vertical, texts[1], box::vertical),
        box_line(box::vertical, texts[2], box::vertical),
        name_line(t.name_trimmed()),
        side_line(),
        box_line(box::bottom_left, horizontal, box::bottom_right),
    };
    t.rt.con.write("(/)");
    t.rt.con.write("(/)");
    for (const std::string& line : lines) t.rt.con.write("(A80)", {line});
    rec::wait_for_enter(t.rt.con);
}

}  // namespace topo
