// The files each program may write or consume, as the programs' file
// descriptions give them; every other file of its directory it only reads.
#pragma once

#include "fuzz/file_rules.hpp"

namespace fuzz::program_files {

// The mean depth, the depth grid (zoom), the samples, the drawing files and
// the abort flag; the frame mask is deleted when the user declines to go on.
inline const FileRules topoprep{
    {"SLOJ.AUX", "TOPOGH.AUX", "MEASUR.AUX", "TOCKE.AUX", "CRTEZ.AUX", "LEGEND.AUX", "LOSE.AUX"}, {}, {"IZVOR.AUX"}};

// The right-hand sides, the wind field and its legend; the run parameter file
// is opened whether or not it exists.
inline const FileRules windprep_setup{{"DESNA.AUX", "REZUL.AUX", "LEGEND.AUX"}, {"PARAMS.AUX"}, {}};

// Both velocity grid files are deleted, read or unread; the sum is rewritten.
inline const FileRules windprep_scaling{{}, {"DRAGA.AUX"}, {"DRAGA1.AUX", "DRAGA2.AUX"}};

inline const FileRules bandsolve{{"RJESE.AUX"}, {}, {}};

// The run parameter file is deleted after reading.
inline const FileRules currentfield{{"DRAGA1.AUX", "DRAGA2.AUX", "DRAGA.AUX"}, {}, {"PARAMS.AUX"}};

inline const FileRules pagela{{}, {}, {}};

// The grab file is created or emptied.
inline const FileRules vidkaptr{{}, {"VIDEOXXX.AUX"}, {}};

// Chain flag files deleted between the runs, and the renames: NOVI.AUX to
// DOMAIN.AUX, SADA.AUX to LEGEND.AUX (each target deleted first), ZATOM.AUX to
// ZATON.AUX and a queued result set to REZUL0.AUX through the command processor.
inline const FileRules chainrun{
    {"ZATON.AUX"},
    {"DOMAIN.AUX", "LEGEND.AUX", "REZUL0.AUX"},
    {"NOVI.AUX", "SADA.AUX", "ZATOM.AUX", "REZUL1.AUX", "REZUL2.AUX", "REZUL3.AUX", "DOMAIN.AUX", "LEGEND.AUX",
     "REZUL0.AUX", "CRTEZ.AUX", "CRTEZB.AUX", "DOPUN2.AUX", "TOCKE.AUX", "IZVOZ.AUX", "MOSAIC.AUX", "POLUPO.AUX"}};

// The readers only read.
inline const FileRules reader{{}, {}, {}};

}  // namespace fuzz::program_files
