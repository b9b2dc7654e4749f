// Text records read by fixed-width fields: the file RECORDS.AUX read record by
// record with each layout the programs read, a row longer than its layout
// continuing on the next line, until its end or a failure.
#include "common/layout.hpp"
#include "common/text_file.hpp"
#include "fuzz/program_files.hpp"
#include "fuzz/program_run.hpp"
#include "fuzz/read_targets.hpp"

namespace {

const char* const layouts[] = {"(10E10.4)", "(10E8.2)", "(80I1)", "(2I4)", "(A80)", "(A30)", "(A66)", "(A1)", "(A)"};

// Values per read: more than the widest layout holds, so its fields are taken again.
constexpr std::size_t values_per_read = 25;
constexpr int reads_per_layout = 64;

int read_records(rec::Runtime& rt) {
    for (const char* notation : layouts) {
        rec::Layout layout(notation);
        auto file = rec::TextFile::open(rt, "RECORDS.AUX", rec::OpenMode::open_existing, rec::err_branch);
        if (!file) return 0;
        fuzz::ReadTargets targets(fuzz::kinds_of(layout), values_per_read);
        for (int r = 0; r < reads_per_layout; ++r)
            if (file->read(layout, targets.targets(), rec::both_branches) != rec::Status::ok) break;
    }
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    fuzz::run_program_checked(fuzz::split_input(data, size), fuzz::program_files::reader, read_records);
    return 0;
}
