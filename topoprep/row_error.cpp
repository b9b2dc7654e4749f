// A depth record that cannot be read ends the run with its row number.
#include "common/runtime.hpp"
#include "common/runtime_stop.hpp"
#include "topoprep/topo.hpp"

namespace topo {

void row_error(Topo& t, int32_t row) {
    t.rt.con.write("(/)");
    t.rt.con.write("(1X, \"Incorrect data in the row No:\", I4)", {row});
    t.rt.con.write("(\" in the user s file: \", A30)", {t.data_name});
    rec::end_program(0);
}

}  // namespace topo
