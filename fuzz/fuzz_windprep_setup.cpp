// windprep's set-up pass. Its argument is "-" and the input's first argument,
// which reads as 0 or less or not at all, so the run never becomes the
// scaling pass; without an argument in the input it has none.
#include "fuzz/program_files.hpp"
#include "fuzz/program_run.hpp"
#include "windprep/windprep.hpp"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    fuzz::SplitInput input = fuzz::split_input(data, size);
    if (!input.args.empty()) input.args.front().insert(0, "-");
    fuzz::run_program_checked(input, fuzz::program_files::windprep_setup, windprep_main);
    return 0;
}
