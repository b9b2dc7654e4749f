// bandsolve: numbers the knots, assembles the symmetric band system of the
// 9-point operator with the right-hand sides of DESNA.AUX as extra columns,
// solves it and writes the solutions to RJESE.AUX.
#pragma once

namespace rec { class Runtime; }

int bandsolve_main(rec::Runtime& rt);
