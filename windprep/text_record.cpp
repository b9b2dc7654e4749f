/*
 * Brings a text to an exact length and writes it under a layout built from that same length.
 */
#include "windprep/text_record.hpp"

#include "common/console.hpp"
#include "common/layout.hpp"

namespace windprep {

std::string padded(std::string_view text, std::size_t length)
{
    std::string result(text);
    // This also cuts: "abcde" at length 3 becomes "abc".
    result.resize(length, ' ');
    return result;
}

void write_text_record(rec::Console& con, std::string_view text, int length)
{
    const std::string record = padded(text, static_cast<std::size_t>(length));
    con.write(rec::Layout("(A" + std::to_string(length) + ")"), {record});
}

}  // namespace windprep
