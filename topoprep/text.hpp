// Fixed-length texts, the code page 437 box characters of the panels and
// boxes, and the orderly refusal of input the program cannot hold.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rec { class Runtime; }

namespace topo {

namespace box {
constexpr char top_left = '\xC9';      // ╔
constexpr char top_right = '\xBB';     // ╗
constexpr char bottom_left = '\xC8';   // ╚
constexpr char bottom_right = '\xBC';  // ╝
constexpr char horizontal = '\xCD';    // ═
constexpr char vertical = '\xBA';      // ║
}  // namespace box

// TEXT filled with blanks on the right to LENGTH characters (cut when longer).
std::string padded(std::string_view text, std::size_t length);

// Ends the run in order (exit code 0) after one console line saying why;
// nothing has been written to any file by then.
[[noreturn]] void refuse(rec::Runtime& rt, std::string_view line);

}  // namespace topo
