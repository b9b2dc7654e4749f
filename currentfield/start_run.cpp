// The start of a run: KVZ with "0", then the run parameter file, read for its
// number of right-hand sides and deleted whatever that number is.
#include "common/runtime.hpp"
#include "common/text_file.hpp"
#include "currentfield/steps.hpp"

namespace currentfield {

bool start_run(rec::Runtime& rt) {
    rt.sv.run_command("KVZ.EXE 0");
    auto params = rec::TextFile::open(rt, "PARAMS.AUX", rec::OpenMode::open_existing, rec::err_branch);
    if (!params) return false;
    int32_t right_hand_sides = 0;
    params->read_free({&right_hand_sides});
    params->close_delete();
    return right_hand_sides != 0;
}

}  // namespace currentfield
