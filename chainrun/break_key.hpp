// Ctrl+Break checking of the driver process: Ctrl+C while the driver itself
// runs shows "^C" and ends it with exit code 255, the terminal's mode as it
// was at the start. While a started program runs, the key belongs to it.
#pragma once

namespace chainrun {

void check_break_key();

}  // namespace chainrun
