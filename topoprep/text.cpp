/*
 * Both helpers are self-contained: one builds fixed-width text, the other prints one line and
 * stops the run.
 */
#include "topoprep/text.hpp"

#include "common/runtime.hpp"
#include "common/runtime_stop.hpp"

namespace topo {

std::string padded(std::string_view text, std::size_t length) {
    std::string s(text.substr(0, length));
    s.resize(length, ' ');
    return s;
}

void refuse(rec::Runtime& rt, std::string_view line) {
    rt.con.write("(/, A)", {line});
    rec::end_program(0);
}

}  // namespace topo
