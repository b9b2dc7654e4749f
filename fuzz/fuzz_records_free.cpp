// Text records read free-format: the file RECORDS.AUX read again and again
// into the variable lists the programs read (integers I, reals R), until its
// end or a failure; its first line also as a text variable.
#include <string_view>

#include "common/text_file.hpp"
#include "fuzz/program_files.hpp"
#include "fuzz/program_run.hpp"
#include "fuzz/read_targets.hpp"

namespace {

// The domain file's records 2 and 3, the colour file, the obstacle pairs, the
// count of the base stream function, the operator coefficients, a long row.
const std::string_view lists[] = {"IIRRR", "RRR", "II", "I", "RR", "RRRRRRRRRRRRRRRRRRRR"};
constexpr int reads_per_list = 64;

int read_free_records(rec::Runtime& rt) {
    for (std::string_view list : lists) {
        auto file = rec::TextFile::open(rt, "RECORDS.AUX", rec::OpenMode::open_existing, rec::err_branch);
        if (!file) return 0;
        fuzz::ReadTargets targets(fuzz::kinds_of(list), list.size());
        for (int r = 0; r < reads_per_list; ++r)
            if (file->read_free(targets.targets(), rec::both_branches) != rec::Status::ok) break;
        std::string line(80, ' ');
        file = rec::TextFile::open(rt, "RECORDS.AUX", rec::OpenMode::open_existing, rec::err_branch);
        if (file && file->read("(A80)", {&line}, rec::both_branches) == rec::Status::ok)
            rec::read_text_free(line, targets.targets(), rec::both_branches);
    }
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    fuzz::run_program_checked(fuzz::split_input(data, size), fuzz::program_files::reader, read_free_records);
    return 0;
}
