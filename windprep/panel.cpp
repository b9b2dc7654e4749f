#include "windprep/panel.hpp"

#include <string>

#include "common/runtime.hpp"
#include "common/text_file.hpp"
#include "host/services.hpp"
#include "host/text_screen.hpp"
#include "windprep/text_record.hpp"

namespace windprep {

namespace {

// Two blanks, a corner, 58 horizontal or inner characters, a corner, two blanks.
std::string frame_line(char left, char inner, char right)
{
    return "  " + std::string(1, left) + std::string(58, inner) + std::string(1, right) + "  ";
}

// Draws lines one below the other: the row counter is raised before each.
class PanelPen {
public:
    PanelPen(host::TextScreen& screen, int16_t row, int16_t column)
        : screen_(screen), row_(row), column_(column) {}
    void line(std::string_view text)
    {
        row_ = static_cast<int16_t>(row_ + 1);
        screen_.set_text_position(row_, column_);
        screen_.out_text(text);
    }
    void set_column(int16_t column) { column_ = column; }
    void back(int16_t rows) { row_ = static_cast<int16_t>(row_ - rows); }

private:
    host::TextScreen& screen_;
    int16_t row_;
    int16_t column_;
};

}  // namespace

std::optional<PanelColours> set_colours_from_file(rec::Runtime& rt)
{
    auto file = rec::TextFile::open(rt, "INDCOL.DAT", rec::OpenMode::open_existing, rec::err_branch);
    if (!file)
        return std::nullopt;
    PanelColours colours;
    file->read_free({&colours.background, &colours.text});
    file->close();
    rt.sv.screen.set_background(colours.background);
    rt.sv.screen.set_text_colour(static_cast<int16_t>(colours.text));
    return colours;
}

void draw_panel(host::TextScreen& screen, std::initializer_list<std::string_view> texts, int blank_lines,
                std::string_view prompt, std::optional<int16_t> recolour)
{
    const std::string top = frame_line('\xC9', '\xCD', '\xBB');
    const std::string side = frame_line('\xBA', ' ', '\xBA');
    const std::string bottom = frame_line('\xC8', '\xCD', '\xBC');
    const std::string blank(64, ' ');

    PanelPen pen(screen, 5, 10);
    pen.line(blank);
    pen.line(blank);
    pen.line(top);
    for (int k = 0; k < 8; ++k)
        pen.line(side);
    pen.set_column(16);
    pen.back(6);
    if (recolour)
        screen.set_text_colour(*recolour);
    for (std::string_view text : texts)
        pen.line(padded(text, 52));
    pen.set_column(10);
    pen.line(side);
    pen.line(side);
    pen.line(bottom);
    for (int k = 0; k < blank_lines; ++k)
        pen.line(blank);
    pen.line(padded(prompt, 64));
}

}  // namespace windprep
