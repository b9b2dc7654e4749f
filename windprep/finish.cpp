// The closing step of every orderly end: start KVZ with "1", exit code 0.
#include "common/runtime.hpp"
#include "windprep/state.hpp"

namespace windprep {

int finish(State& st)
{
    st.rt.sv.run_command("KVZ.EXE 1");  // its result is not looked at
    return 0;
}

}  // namespace windprep
