// The text panel of the boundary question and the flat-bottom warning: a
// coloured block of 14 rows and 43 columns with a double-line frame and five
// texts inside, drawn line by line below the row counter.
#pragma once

#include <array>
#include <string_view>

namespace topo {

struct Topo;

constexpr int panel_text_length = 31;
using PanelTexts = std::array<std::string_view, 5>;  // 30 characters each

// Reads the background and text colours from INDCOL.DAT; ends the run
// silently when the file cannot be opened.
void read_colours(Topo& t);
// Sets the colours and draws the panel from the row counter and column.
void show_panel(Topo& t, const PanelTexts& texts);

}  // namespace topo
