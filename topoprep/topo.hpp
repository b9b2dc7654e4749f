// The variables that the steps of topoprep share, and the steps themselves.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/grid.hpp"

namespace rec { class Runtime; }

namespace topo {

constexpr int32_t max_nodes = 5000;    // every node array of the program
constexpr int32_t max_samples = 600;   // the sample store
constexpr int32_t max_lines = 1000;    // lines of the user data file after its header
constexpr int32_t name_length = 30;    // the user data file name

// The grids of the zoom: the previous processing's mask and depths on its own
// Mold x Nold grid, and the new depths on the mesh dimensions.
struct ZoomGrids {
    int32_t i0 = 0, j0 = 0, kz = 0;
    int32_t mold = 0, nold = 0;
    std::array<int32_t, max_nodes> old_flags{};
    std::array<float, max_nodes> old_depth{};
    std::array<float, max_nodes> depth{};
};

struct Topo {
    explicit Topo(rec::Runtime& runtime) : rt(runtime) {}

    rec::Runtime& rt;
    rec::MeshDims dims;
    bool exists = false;              // the last existence test
    int32_t background = 0;
    int32_t text_colour = 0;
    int32_t panel_row = 5;
    int32_t panel_col = 15;
    std::string data_name = std::string(name_length, ' ');

    // Sample store; after accept_samples its first `accepted` entries are the
    // accepted samples with x and y in grid coordinates.
    std::array<float, max_samples> x{}, y{}, depth{};
    int32_t stored = 0;
    int32_t accepted = 0;
    float mean_all = 0.0f;            // mean depth of every stored sample
    float smallest = 1.0e20f;         // extremes of the accepted depths
    float largest = -1.0e20f;
    float mean_depth = 0.0f;          // what the mean depth file receives

    std::array<int32_t, max_nodes> mask{};  // frame mask, node (I, J) at node_index - 1
    ZoomGrids zoom;

    // The user data file name up to its last non-blank character.
    std::string_view name_trimmed() const;
};

// The steps of topoprep_main in the order they run. A step that ends the
// program does so through rec::end_program; otherwise the next step follows.
void zoom_regrid(Topo& t);
void boundary_question(Topo& t);
void flat_bottom_warning(Topo& t);
void read_samples(Topo& t);
void no_samples(Topo& t);
void accept_samples(Topo& t);
bool write_samples(Topo& t);  // false after a no answer
void write_outline(Topo& t);
void flat_bottom_fallback(Topo& t);
enum class LegendWay { full, mean_depth_only };
void write_legend_depth(Topo& t, LegendWay way);
[[noreturn]] void row_error(Topo& t, int32_t row);

}  // namespace topo
