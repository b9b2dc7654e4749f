// A test program that meets, on request, each failure that stops a program.
#include <sys/resource.h>

#include <cstring>
#include <string>

#include "common/runtime.hpp"
#include "common/text_file.hpp"

namespace {

// Kept out of the optimiser's sight so the faults happen at run time.
volatile float zero = 0.0f;
volatile float big = 3.0e38f;
volatile int32_t int_zero = 0;
volatile int32_t seven = 7;

// No file handle left beyond standard input, output and error while it lives
// (the limit comes back as the stop unwinds, for what runs at the exit).
class HandleLimit {
public:
    explicit HandleLimit(rlim_t handles) {
        getrlimit(RLIMIT_NOFILE, &saved_);
        rlimit lowered{handles, saved_.rlim_max};
        setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~HandleLimit() { setrlimit(RLIMIT_NOFILE, &saved_); }
    HandleLimit(const HandleLimit&) = delete;
    HandleLimit& operator=(const HandleLimit&) = delete;

private:
    rlimit saved_{};
};

int probe(rec::Runtime& rt) {
    std::string what = rt.sv.args.empty() ? "" : rt.sv.args[0];
    rt.con.write("(\" probe\")");
    float x = 1.0f;
    int32_t n = 1;
    if (what == "create-new") rec::TextFile::open(rt, "SLOJ.AUX", rec::OpenMode::create_new);
    if (what == "open-missing") rec::TextFile::open(rt, "ABSENT.AUX", rec::OpenMode::open_existing);
    if (what == "open-refused") rec::TextFile::open(rt, "DIR.AUX", rec::OpenMode::open_or_create);
    if (what == "too-many-open") {
        HandleLimit only_standard_handles(3);
        rec::TextFile::open(rt, "SLOJ.AUX", rec::OpenMode::open_existing);
    }
    if (what == "console-end") rt.con.read_free({&x});
    if (what == "read-huge") {
        if (rec::read_text("1.0E39", "(E10.4)", {&x}, rec::err_branch) == rec::Status::error)
            rt.con.write("(\" refused\")");
    }
    if (what == "float-divide") x = 1.0f / zero;
    if (what == "float-overflow") x = big * big;
    if (what == "float-invalid") x = zero / zero;
    if (what == "int-divide") n = seven / int_zero;
    rt.con.write("(F10.2, I3)", {x, n});
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return rec::run_process(argc, argv, probe); }
