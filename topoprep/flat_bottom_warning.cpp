// The warning panel that the bottom is flat, shown on every ordinary run
// until the user presses Enter.
#include "common/runtime.hpp"
#include "common/shared_routines.hpp"
#include "topoprep/panel.hpp"
#include "topoprep/topo.hpp"

namespace topo {
namespace {

constexpr PanelTexts warning_texts = {
    "          WARNING!            ",
    "In this version of VELMARO and",
    "VELMARO bottom is flat and its",
    "depth is the average values of",
    "        data on depth.        ",
};

}  // namespace

void flat_bottom_warning(Topo& t) {
    t.rt.sv.screen.clear_screen(0);
    t.rt.sv.screen.restore_start_mode(-1);
    t.panel_row = 5;
    t.panel_col = 15;
    if (!t.exists) read_colours(t);  // not read yet: no boundary question was asked
    show_panel(t, warning_texts);
    rec::wait_for_enter(t.rt.con);
    t.rt.sv.screen.restore_start_mode(-1);
}

}  // namespace topo
