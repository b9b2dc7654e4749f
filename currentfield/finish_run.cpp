// The end of every run the program reaches by itself: KVZ with "1", exit code 0.
#include "common/runtime.hpp"
#include "currentfield/steps.hpp"

namespace currentfield {

int32_t finish_run(rec::Runtime& rt, CurrentRun& run, bool normal_end) {
    if (normal_end) {
        run.progress.period = 0;
        show_progress(rt.con, run.progress);
    }
    rt.sv.run_command("KVZ.EXE 1");
    return 0;
}

}  // namespace currentfield
