// currentfield: the solutions of the band solver become stream functions and
// velocity grids.
#pragma once

namespace rec { class Runtime; }

int currentfield_main(rec::Runtime& rt);
