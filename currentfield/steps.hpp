// The steps of currentfield_main, in the order they run. A step that returns
// false has ended the work early: finish_run follows.
#pragma once

#include <cstdint>

#include "currentfield/current_run.hpp"

namespace rec { class Console; class Runtime; }

namespace currentfield {

// Starts KVZ with "0"; reads and deletes PARAMS.AUX. False when the file
// cannot be opened or its number of right-hand sides is 0.
bool start_run(rec::Runtime& rt);

// Refuses, with a message, a mesh below 2 x 2 and more knots than one
// solution holds.
bool check_mesh(rec::Console& con, const CurrentRun& run);

// TOPOGH.AUX and SLOJ.AUX into the relative depths, when TOPOGH.AUX exists.
// False when SLOJ.AUX cannot be opened or holds a mean depth of 0.
bool read_depths(rec::Runtime& rt, CurrentRun& run);

// RJESE.AUX and TEMEL2.AUX into PSI1 and PSI2. False when RJESE.AUX cannot be opened.
bool build_stream_functions(rec::Runtime& rt, CurrentRun& run);

// One ("+", A34) record of the rotating indicator; period 0 blanks the line.
void show_progress(rec::Console& con, Progress& progress);

// Passes A to E: ghost values around digits 2 and 3 (and, by mirroring,
// around 4 to 9), then the final mask digits.
void fill_ghost_values(rec::Console& con, CurrentRun& run);

// Refuses, with a message, a relative depth of 0 at a velocity node.
bool check_depths(rec::Console& con, const CurrentRun& run);

// -0.5, 0.0 or +0.5 with the sign of K.
float half_sign(int32_t k);

// The velocity (U, V) of node (I, J) from PSI1 (KF 1) or PSI2 (any other KF).
void node_velocity(const CurrentRun& run, int32_t i, int32_t j, float& u, float& v, int32_t kf);

// DRAGA1.AUX (PSI1), DRAGA2.AUX (PSI2), then DRAGA.AUX from PSI1 + PSI2.
void write_velocity_grids(rec::Runtime& rt, CurrentRun& run);

// Blanks the progress line on the normal end, starts KVZ with "1"; returns
// the exit code 0.
int32_t finish_run(rec::Runtime& rt, CurrentRun& run, bool normal_end);

}  // namespace currentfield
