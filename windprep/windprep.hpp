// windprep: the wind set-up pass (right-hand sides, wind field, run
// parameters) and, with a positive argument, the boundary-flow scaling pass.
#pragma once

namespace rec { class Runtime; }

int windprep_main(rec::Runtime& rt);
