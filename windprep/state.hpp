// The variables that windprep's steps share, and the steps themselves.
//
// Each step returns true when the run goes on with the next step and false
// when it hands over to finish; run-time errors stop the program inside a step.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "common/text_file.hpp"
#include "mesh/mesh.hpp"

namespace rec { class Runtime; }

namespace windprep {

constexpr int32_t real_store_size = 10000;  // wind speed field; first velocity grid
constexpr int32_t work_store_size = 8000;   // base stream function; second velocity grid

struct State {
    explicit State(rec::Runtime& runtime) : rt(runtime) {}

    rec::Runtime& rt;
    int32_t pass = 0;  // 0 or less: set-up pass; above 0: scaling pass

    // Domain file: user data file name and the rotation coefficients.
    std::string data_name;
    float c = 0.0f, s = 0.0f;

    // Wind parameters.
    float ux = 0.0f, uy = 0.0f;        // direction
    float p1 = 0.0f, p2 = 0.0f, p3 = 0.0f;  // profile speeds at -R, 0, +R
    float cb = 0.001f;                 // bottom friction
    float cs = 0.001f;                 // free-surface friction
    float f = 0.001f;                  // Coriolis parameter
    bool direction_set = false, profile_set = false;
    std::array<float, 3> w{};          // stencil weights 1/6, 2/3, 1/6

    // Mesh and the node arrays (1-based, slot 0 unused).
    mesh::KnotArray mesh;
    std::array<float, real_store_size + 1> speed{};  // V, later dV/ds
    std::array<float, work_store_size + 1> work{};   // base stream function F

    // Operator coefficients and right-hand sides.
    float h = 0.0f, t = 0.0f, cc = 0.0f, cn = 0.0f;
    int32_t nr = 0;
    std::array<float, mesh::max_setup_knots + 1> base_rhs{};
    std::array<float, mesh::max_setup_knots + 1> wind_rhs{};
    std::unique_ptr<rec::TextFile> rhs_file;  // DESNA.AUX while block 0 is written and block 1 pending

    // Wind profile.
    int32_t water_nodes = 0;
    float ic = 0.0f, jc = 0.0f, r = 0.0f, r2 = 0.0f;
};

bool start_and_argument(State& st);
bool read_wind_records(State& st);
bool check_wind_parameters(State& st);
void report_friction(State& st);
bool build_knot_numbering(State& st);
bool check_band_capacity(State& st);
bool assemble_base_rhs(State& st);
void interpolate_wind_profile(State& st);
void assemble_wind_rhs(State& st);
void show_wind_notice(State& st);
void scale_boundary_flow(State& st);
int finish(State& st);

// s = (I - Ic) * uy - (J - Jc) * ux, the cross-wind coordinate of node (I, J).
float cross_wind_coordinate(const State& st, int32_t i, int32_t j);

}  // namespace windprep
