// Fixed-length texts: blank-filled to their length and written whole.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rec { class Console; }

namespace windprep {

// TEXT filled with blanks to LENGTH characters.
std::string padded(std::string_view text, std::size_t length);
// Writes TEXT as a console record of LENGTH characters, in the form (A<LENGTH>).
void write_text_record(rec::Console& con, std::string_view text, int length);

}  // namespace windprep
