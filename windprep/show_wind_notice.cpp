// The interpolation notice: a panel that waits for Enter, then the run
// parameter file for bandsolve.
#include "common/runtime.hpp"
#include "common/text_file.hpp"
#include "host/text_screen.hpp"
#include "windprep/keyboard.hpp"
#include "windprep/panel.hpp"
#include "windprep/state.hpp"

namespace windprep {

namespace {

constexpr unsigned char enter_key = 13;

// Two records, in an order the reader has to follow: nr in four columns, then cc and cn in ten
// columns each.
void write_run_parameters(State& st)
{
    auto params = rec::TextFile::open(st.rt, "PARAMS.AUX", rec::OpenMode::open_or_create);
    params->write("(10I4)", {st.nr});
    params->write("(10E10.4)", {st.cc, st.cn});
    params->close();
}

}  // namespace

void show_wind_notice(State& st)
{
    host::TextScreen& screen = st.rt.sv.screen;
    screen.clear_screen(0);
    screen.hide_cursor(0);
    // Without the colour file the step ends here: the screen is already cleared, no key is awaited
    // and PARAMS.AUX is not written.
    if (!set_colours_from_file(st.rt))
        return;
    draw_panel(screen,
               {"                  INTERPOLATION",
                "An illustration of wind-velocities is carried out",
                "in the following drawing. If you find the result",
                " unsatisfactory you can  ABORT  the precessing."},
               1, "Press ENTER to continue:");

    unsigned char key = 0;
    // Any key with a code other than 13 is dropped and the wait goes on, with no limit on tries.
    do
        get_key(st.rt, key);
    while (key != enter_key);
    screen.restore_start_mode(-1);
    write_run_parameters(st);
}

}  // namespace windprep
