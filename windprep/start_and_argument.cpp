// The stencil weights, and the pass number from the first two characters of
// the first command-line argument.
#include "common/runtime.hpp"
#include "common/text_file.hpp"
#include "windprep/state.hpp"
#include "windprep/text_record.hpp"

namespace windprep {

bool start_and_argument(State& st)
{
    st.w = {static_cast<float>(1.0 / 6.0), static_cast<float>(2.0 / 3.0),
            static_cast<float>(1.0 / 6.0)};

    const auto& args = st.rt.sv.args;
    if (args.empty()) {
        write_text_record(st.rt.con, " Fool, where are arguments?", 64);
        return false;
    }
    std::string arg = args[0].substr(0, 2);
    arg.resize(2, ' ');
    rec::read_text(arg, "(I2)", {&st.pass});  // a non-number stops the program
    return true;
}

}  // namespace windprep
