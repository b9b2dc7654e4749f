// The topography program: the mean depth of the flat bottom from the user's
// depth samples, or after a zoom the regridded previous topography.
#pragma once

namespace rec { class Runtime; }

int topoprep_main(rec::Runtime& rt);
