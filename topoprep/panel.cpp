/*
 * Draws a framed text panel on the screen from the colours, row and column kept in Topo. The
 * colours must be read and the position set before show_panel, which then moves the shared row
 * counter down line by line.
 */
#include "topoprep/panel.hpp"

#include <string>

#include "common/runtime.hpp"
#include "common/runtime_stop.hpp"
#include "common/text_file.hpp"
#include "topoprep/text.hpp"
#include "topoprep/topo.hpp"

namespace topo {
namespace {

constexpr std::size_t frame_inner = 37;

// Two blanks, LEFT, 37 x FILL, RIGHT, two blanks: 43 characters.
std::string frame_line(char left, char fill, char right) {
    return "  " + std::string(1, left) + std::string(frame_inner, fill) + std::string(1, right) + "  ";
}

// Raises the row counter and writes LINE whole at (row counter, column).
void next_line(Topo& t, std::string_view line) {
    ++t.panel_row;
    t.rt.sv.screen.set_text_position(static_cast<int16_t>(t.panel_row), static_cast<int16_t>(t.panel_col));
    t.rt.sv.screen.out_text(line);
}

}  // namespace

void read_colours(Topo& t) {
    auto file = rec::TextFile::open(t.rt, "INDCOL.DAT", rec::OpenMode::open_existing, rec::err_branch);
    // A missing colour file ends the run quietly with code 0, before anything is drawn.
    if (!file) rec::end_program(0);
    file->read_free({&t.background, &t.text_colour});
    file->close();
}

void show_panel(Topo& t, const PanelTexts& texts) {
    t.rt.sv.screen.set_background(t.background);
    t.rt.sv.screen.set_text_colour(static_cast<int16_t>(t.text_colour));

    const std::string blank(43, ' ');
    const std::string side = frame_line(box::vertical, ' ', box::vertical);
    next_line(t, blank);
    next_line(t, blank);
    next_line(t, frame_line(box::top_left, box::horizontal, box::top_right));
    for (int k = 0; k < 7; ++k) next_line(t, side);

    // Steps back into the seven side lines to write the texts over them. From a starting row of 5
    // the sides fill rows 9 to 15, the counter drops to 10 and the texts land on 11 to 15, leaving
    // two empty rows above them.
    t.panel_row -= 5;
    t.panel_col = 21;
    for (std::string_view text : texts) next_line(t, padded(text, panel_text_length));
    // Back to the frame's left edge; this is a fixed column, so callers must also start at 15.
    t.panel_col = 15;

    next_line(t, side);
    next_line(t, side);
    next_line(t, frame_line(box::bottom_left, box::horizontal, box::bottom_right));
    next_line(t, blank);
}

}  // namespace topo
