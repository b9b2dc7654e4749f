// The scaling pass: on Y, DRAGA.AUX becomes the factor times the boundary-flow
// grid DRAGA1.AUX plus the wind-driven grid DRAGA2.AUX; both grid files are
// consumed on every answer.
#include <span>
#include <string>

#include "common/runtime.hpp"
#include "common/shared_routines.hpp"
#include "common/text_file.hpp"
#include "host/text_screen.hpp"
#include "windprep/keyboard.hpp"
#include "windprep/panel.hpp"
#include "windprep/state.hpp"

namespace windprep {

namespace {

// The second grid's two fields must fit the work store.
constexpr int32_t max_scaling_nodes = work_store_size / 2;

// Reads a velocity grid file into the two fields of STORE (1-based), then deletes it.
void read_and_delete_grid(State& st, const char* name, float* store)
{
    const rec::MeshDims& d = st.mesh.dims;
    auto file = rec::TextFile::open(st.rt, name, rec::OpenMode::open_existing);
    const auto n = static_cast<std::size_t>(d.n);
    for (int32_t i = 1; i <= d.m; ++i) {
        file->read("(10E8.2)", rec::Targets().add(std::span<float>(store + rec::node_index(d, i, 1), n)));
        file->read("(10E8.2)", rec::Targets().add(std::span<float>(store + rec::node_index_f2(d, i, 1), n)));
    }
    file->close_delete();
}

float read_factor(State& st)
{
    float factor = 0.0f;
    st.rt.con.write("(/)");
    st.rt.con.write("(\" Enter the value of scaling factor: \", \\)");
    st.rt.con.read_free({&factor});
    st.rt.con.write("(/)");
    return factor;
}

void write_combined_grid(State& st)
{
    const rec::MeshDims& d = st.mesh.dims;
    auto file = rec::TextFile::open(st.rt, "DRAGA.AUX", rec::OpenMode::open_or_create);
    const auto n = static_cast<std::size_t>(d.n);
    for (int32_t i = 1; i <= d.m; ++i) {
        file->write("(10E8.2)", rec::Values().add(std::span<const float>(&st.speed[rec::node_index(d, i, 1)], n)));
        file->write("(10E8.2)", rec::Values().add(std::span<const float>(&st.speed[rec::node_index_f2(d, i, 1)], n)));
    }
    file->close();
}

}  // namespace

void scale_boundary_flow(State& st)
{
    if (!rec::file_exists(st.rt, "DRAGA1.AUX") || !rec::file_exists(st.rt, "DRAGA2.AUX"))
        return;
    const rec::MeshDims& d = st.mesh.dims;
    if (d.mn > max_scaling_nodes) {
        // Refused before the panel, so both grid files stay for a later run.
        st.rt.con.write("(\" Too small internal arrays.\")");
        st.rt.con.write("(\" Number of nodes of the numerical mesh is:\", I6)", {d.mn});
        return;
    }
    host::TextScreen& screen = st.rt.sv.screen;
    screen.clear_screen(0);
    screen.hide_cursor(0);
    const auto colours = set_colours_from_file(st.rt);
    if (!colours)
        return;
    const auto text_colour = static_cast<int16_t>(colours->text);
    draw_panel(screen,
               {"The initailly dedfined boundary values of flow can",
                "be scaled in order to get a more realistic current",
                "         pattern around the open boundary."},
               3, "Do you wish to carry out such scaling? (Y/N):", text_colour);

    unsigned char key = 0;
    get_key(st.rt, key);
    const bool scale = key == 'Y' || key == 'y';
    screen.set_text_position(20, 55);
    screen.out_text(scale ? "Y " : "N ");
    st.rt.con.write("(/)");
    st.rt.con.write("(/)");
    rec::wait_for_enter(st.rt.con);

    if (!scale) {
        st.rt.sv.run_command("DEL DRAGA1.AUX  ");
        st.rt.sv.run_command("DEL DRAGA2.AUX  ");
        return;
    }
    read_and_delete_grid(st, "DRAGA1.AUX", st.speed.data());
    read_and_delete_grid(st, "DRAGA2.AUX", st.work.data());
    const float factor = read_factor(st);
    // Both fields of every node: first grid times the factor plus the second, rounded once.
    for (int32_t k = 1; k <= 2 * d.mn; ++k)
        st.speed[k] = static_cast<float>(double(st.speed[k]) * factor + st.work[k]);
    write_combined_grid(st);
}

}  // namespace windprep
