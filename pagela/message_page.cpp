#include "pagela/message_page.hpp"

#include "common/shared_routines.hpp"
#include "common/text_file.hpp"
#include "pagela/message_file.hpp"
#include "pagela/panel.hpp"

namespace {

// Reads INDCOL.DAT and sets the background, then the text colour; false when
// the file cannot be opened.
bool set_colours(rec::Runtime& rt) {
    auto file = rec::TextFile::open(rt, "INDCOL.DAT", rec::OpenMode::open_existing, rec::err_branch);
    if (!file) return false;
    int32_t background = 0, text_colour = 0;
    file->read_free({&background, &text_colour});
    file->close();
    rt.sv.screen.set_background(background);
    rt.sv.screen.set_text_colour(static_cast<int16_t>(text_colour));
    return true;
}

// Clears the screen and draws the chosen group in its box; false when the
// colour file cannot be opened (the screen then stays cleared, nothing drawn).
bool show_group(rec::Runtime& rt, rec::TextFile& messages, pagela::GroupHeader& header) {
    rt.sv.screen.clear_screen(0);
    if (!set_colours(rt)) return false;
    pagela::PanelWriter panel(rt.sv.screen);
    panel.put(pagela::top_line());
    pagela::read_chosen_header(messages, header);
    for (int32_t line = 0; line < header.n; ++line)
        panel.put(pagela::text_line(pagela::read_text_line(messages)));
    panel.put(pagela::bottom_line());
    return true;
}

// Decided by the line count last read and the wait flag alone.
void end_step(rec::Console& con, const pagela::GroupHeader& header) {
    if (header.n == 0) return;
    con.write("(/)");
    if (header.w <= 0) rec::wait_for_enter(con);
}

}  // namespace

int pagela_main(rec::Runtime& rt) {
    const int32_t g = pagela::group_number(rt.sv.args);
    if (g == 0) return 0;
    auto messages = rec::TextFile::open(rt, "RECENICE.AUX", rec::OpenMode::open_existing, rec::err_branch);
    if (!messages) return 0;
    pagela::GroupHeader header;
    if (pagela::pass_over_groups(*messages, g, header)) {
        if (!show_group(rt, *messages, header)) return 0;  // no colour file: left cleared
    }
    messages->close();
    end_step(rt.con, header);
    return 0;
}
