// A fuzz input split into what one run of a program is given: the files of its
// directory, its command-line arguments and what is typed at its console.
//
// The input is read line by line. A line that begins "%% " is a section
// header; everything after a header's line end, up to the next header line, is
// that section's body:
//   %% file NAME        the body is the file NAME, byte for byte
//   %% arg TEXT         TEXT (the rest of the header line) is the next argument;
//                       the body is ignored
//   %% input            the body is typed at the console (sections add up)
//   %% sibling NAME     the body names, one a line, the files that the started
//                       program NAME leaves when it runs (chainrun's siblings,
//                       in the first 64 starts of a run)
// Bytes before the first header and sections of any other kind are ignored.
// A CR before a header's line end is not part of the header. A body holds
// its last line end; only the last section can end without one.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fuzz {

struct SplitInput {
    std::vector<std::pair<std::string, std::string>> files;  // name, bytes
    std::vector<std::string> args;
    std::string typed;
    std::vector<std::pair<std::string, std::vector<std::string>>> siblings;  // program, files it leaves
};

SplitInput split_input(std::string_view data);
// The same for libFuzzer's input bytes.
inline SplitInput split_input(const unsigned char* data, std::size_t size) {
    return split_input(std::string_view(reinterpret_cast<const char*>(data), size));
}

// True for a name that stands for a file of the scratch directory itself.
bool plain_file_name(std::string_view name);

}  // namespace fuzz
