// No depth sample stored: the run ends with a message naming the user data file.
#include <string>

#include "common/runtime.hpp"
#include "common/runtime_stop.hpp"
#include "topoprep/text.hpp"
#include "topoprep/topo.hpp"

namespace topo {

void no_samples(Topo& t) {
    if (t.stored > 0) return;
    t.rt.con.write("(/, \" There is no data on depth. Correct the user(s) file; \")");
    std::string line = " " + std::string(t.name_trimmed()) + " and RETRAY the processing.";
    t.rt.con.write("(A80)", {padded(line, 80)});
    rec::end_program(0);
}

}  // namespace topo
