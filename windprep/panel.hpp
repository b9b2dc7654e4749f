// The 64-column frame panels of the interpolation notice and the scaling
// question, in code page 437, drawn a line at a time.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace host { class TextScreen; }
namespace rec { class Runtime; }

namespace windprep {

struct PanelColours {
    int32_t background = 0;
    int32_t text = 0;
};

// Reads the two colours of INDCOL.DAT and sets the background, then the text
// colour; nullopt, and nothing set, when the file cannot be opened.
std::optional<PanelColours> set_colours_from_file(rec::Runtime& rt);

// Draws the panel from row 6, column 10: two blank lines, the top line and
// eight side lines; the 52-column TEXTS from row 11, column 16 (the text
// colour set once more before them when RECOLOUR is given); then two side
// lines, the bottom line, BLANK_LINES blank lines and the 64-column PROMPT.
void draw_panel(host::TextScreen& screen, std::initializer_list<std::string_view> texts, int blank_lines,
                std::string_view prompt, std::optional<int16_t> recolour = std::nullopt);

}  // namespace windprep
