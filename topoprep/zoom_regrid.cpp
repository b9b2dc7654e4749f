// After a zoom (ZOOM.AUX and SLOJ.BAU present) the previous mean depth goes
// over into SLOJ.AUX and, with a previous depth grid TOPOGH.BAU, that grid is
// regridded onto the grid of IZVOR.AUX into TOPOGH.AUX.
#include <string>

#include "common/runtime.hpp"
#include "common/runtime_stop.hpp"
#include "common/shared_routines.hpp"
#include "common/text_file.hpp"
#include "topoprep/frame_mask_file.hpp"
#include "topoprep/text.hpp"
#include "topoprep/topo.hpp"
#include "topoprep/zoom_grid.hpp"

namespace topo {
namespace {

// Both callers rely on this not returning: zoom_regrid would otherwise go on without a depth grid,
// or fall back into the sample steps.
[[noreturn]] void write_mean_depth_and_end(Topo& t) {
    write_legend_depth(t, LegendWay::mean_depth_only);
    rec::end_program(0);
}

void read_zoom_record(Topo& t) {
    auto file = rec::TextFile::open(t.rt, "ZOOM.AUX", rec::OpenMode::open_existing, rec::err_branch);
    if (!file) rec::end_program(0);
    ZoomGrids& z = t.zoom;
    file->read_free({&z.i0, &z.j0, &z.kz});
    file->close();
    // KZ is the divisor in the interpolation and the step of its block loops, so 0 would never
    // finish; I0 or J0 below 1 would index in front of the old arrays.
    if (z.kz < 1 || z.i0 < 1 || z.j0 < 1) refuse(t.rt, " The zoom record ZOOM.AUX is out of range.");
}

// The reads follow the file's order: header, counted record, mask rows. Mold and Nold set here
// also fix the layout of the old depths, so this runs before read_old_depths.
void read_old_mask(Topo& t) {
    auto file = rec::TextFile::open(t.rt, "IZVOR.BAU", rec::OpenMode::open_existing);
    const FrameHeader h = read_frame_header(t.rt, *file, "IZVOR.BAU");
    t.zoom.mold = h.m;
    t.zoom.nold = h.n;
    skip_counted_record(t.rt, *file, "IZVOR.BAU");
    read_frame_rows(*file, h.m, h.n, t.zoom.old_flags);
    file->close();
}

// False when TOPOGH.BAU cannot be opened.
bool read_old_depths(Topo& t) {
    auto file = rec::TextFile::open(t.rt, "TOPOGH.BAU", rec::OpenMode::open_existing, rec::err_branch);
    if (!file) return false;
    ZoomGrids& z = t.zoom;
    float unused_min = 0.0f, unused_max = 0.0f;
    file->read_free({&unused_min, &unused_max});
    // Each grid row is a read of its own, starting at slot (I - 1) * Nold. With Nold = 25, row 2
    // starts at slot 25 and each row takes three lines of 10, 10 and 5 values.
    for (int32_t i = 1; i <= z.mold; ++i) {
        rec::Targets row;
        if (z.nold > 0)
            row.add(std::span<float>(z.old_depth).subspan(static_cast<std::size_t>(i - 1) * z.nold,
                                                          static_cast<std::size_t>(z.nold)));
        file->read("(10E10.4)", row);
    }
    file->close();
    return true;
}

void show_notice(Topo& t) {
    t.rt.con.write("(A)", {padded(" There is a topography of bottom of the previous processing", 60)});
    t.rt.con.write("(A)", {" from which the topography of bottom for the present processing"});
    t.rt.con.write("(A)", {padded(" is interpolated", 60)});
    rec::wait_for_enter(t.rt.con);
}

// The new grid: M and N of IZVOR.AUX into the mesh dimensions; the rest of
// the file is read to its last mask row and not used.
void read_new_grid(Topo& t) {
    auto file = rec::TextFile::open(t.rt, "IZVOR.AUX", rec::OpenMode::open_existing);
    const FrameHeader h = read_frame_header(t.rt, *file, "IZVOR.AUX");
    // The third value is the node count M * N. The dimensions must be set before copy_old_depths,
    // which uses them to place and clip the nodes.
    t.dims = {h.m, h.n, h.m * h.n};
    skip_counted_record(t.rt, *file, "IZVOR.AUX");
    read_frame_rows(*file, h.m, h.n, t.mask);
    file->close();
}

void write_depth_grid(Topo& t) {
    // The bounds head the file, so the whole new grid must be filled before this call.
    const DepthBounds b = depth_bounds(t.zoom, t.dims);
    auto file = rec::TextFile::open(t.rt, "TOPOGH.AUX", rec::OpenMode::create_new);
    file->write("(3E13.5, I6)", {b.zmin, b.zmax});
    for (int32_t i = 1; i <= t.dims.m; ++i) {
        rec::Values row;
        if (t.dims.n > 0)
            row.add(std::span<const float>(t.zoom.depth).subspan(static_cast<std::size_t>(i - 1) * t.dims.n,
                                                                 static_cast<std::size_t>(t.dims.n)));
        file->write("(10E10.4)", row);
    }
    file->close();
}

}  // namespace

void zoom_regrid(Topo& t) {
    t.exists = rec::file_exists(t.rt, "ZOOM.AUX");
    if (!t.exists) return;
    // Without SLOJ.BAU this is not treated as a zoom: the function returns and the ordinary sample
    // steps follow.
    auto backup = rec::TextFile::open(t.rt, "SLOJ.BAU", rec::OpenMode::open_existing, rec::err_branch);
    if (!backup) return;
    // This value is not recalculated; write_mean_depth_and_end passes it on to SLOJ.AUX.
    backup->read_free({&t.mean_depth});
    backup->close();

    t.exists = rec::file_exists(t.rt, "TOPOGH.BAU");
    if (!t.exists) write_mean_depth_and_end(t);
    read_zoom_record(t);
    read_old_mask(t);
    if (!read_old_depths(t)) write_mean_depth_and_end(t);
    // Dry nodes get their depths before the copy, so that the interpolation does not draw on
    // unfilled land values beside the coast.
    land_fill(t.zoom);
    show_notice(t);
    read_new_grid(t);
    copy_old_depths(t.zoom, t.dims);
    // With KZ = 1 the copied nodes are adjacent and leave no gaps. With KZ = 3 and I0 = 4, old row
    // 5 lands on new row 4, so rows 2 and 3 have to be interpolated.
    if (t.zoom.kz != 1) interpolate_blocks(t.zoom, t.dims);
    write_depth_grid(t);
    write_mean_depth_and_end(t);
}

}  // namespace topo
