// With the boundary flag file OPBOUN.AUX present, the user may abort the
// processing: the frame mask file is then removed and the abort flag written.
#include <string>

#include "common/runtime.hpp"
#include "common/runtime_stop.hpp"
#include "common/text_file.hpp"
#include "topoprep/panel.hpp"
#include "topoprep/topo.hpp"

namespace topo {
namespace {

constexpr PanelTexts question_texts = {
    "If you are unsatisfied  either",
    "by the way that the region has",
    "been cut or the  open boundary",
    "       has been defined,      ",
    "YOU CAN  ABORT THE PROCESSING.",
};

// Does not return: both paths end the run with code 0, so the caller needs no branch after it.
[[noreturn]] void abort_processing(Topo& t, const std::string& answer) {
    auto mask = rec::TextFile::open(t.rt, "IZVOR.AUX", rec::OpenMode::open_existing, rec::err_branch);
    // Without a mask file to delete, the run ends here and LOSE.AUX is not written.
    if (!mask) rec::end_program(0);
    mask->close_delete();

    auto flag = rec::TextFile::open(t.rt, "LOSE.AUX", rec::OpenMode::create_new);
    // The flag file holds the letter as typed, N or n.
    flag->write("(A1)", {answer});
    flag->close();

    t.rt.con.write("(/)");
    t.rt.con.write("(\" Correct and/or change necessary records in the F-data\")");
    t.rt.con.write("(\" in the input (user`s) file and restart the same option\")");
    t.rt.con.write("(\"                  with RETRYING.\")");
    rec::end_program(0);
}

}  // namespace

void boundary_question(Topo& t) {
    // The result stays in t.exists because flat_bottom_warning uses it to tell whether the colours
    // have been read.
    t.exists = rec::file_exists(t.rt, "OPBOUN.AUX");
    if (!t.exists) return;

    t.rt.sv.screen.clear_screen(0);
    // One less than the first row used, since the counter is raised before each write: the panel
    // fills rows 6 to 19.
    t.panel_row = 5;
    t.panel_col = 15;
    read_colours(t);
    show_panel(t, question_texts);

    t.rt.con.write("(/)");
    t.rt.con.write("(/)");
    t.rt.con.write("(\" Do you wish to continue the processing? (Y/N): \", \\)");
    std::string answer(1, ' ');
    t.rt.con.read("(A1)", {&answer});
    // Only N or n aborts; a blank or any other character continues.
    if (answer == "N" || answer == "n") abort_processing(t, answer);
}

}  // namespace topo
