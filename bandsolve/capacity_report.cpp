// The capacity report: what the mesh occupies beside what bandsolve holds.
#include <string>

#include "bandsolve/band_system.hpp"
#include "common/console.hpp"
#include "common/field_write.hpp"

namespace bandsolve {

namespace {

constexpr std::size_t report_width = 70;

// A report record of blanks with TEXTS pasted at their 1-based positions.
std::string report_record(std::initializer_list<std::pair<std::size_t, std::string>> texts) {
    std::string record(report_width, ' ');
    for (const auto& [position, text] : texts) record.replace(position - 1, text.size(), text);
    return record;
}

}  // namespace

void write_capacity_report(rec::Console& con, const BandSystem& band) {
    static const rec::Layout record_form("(A70)");
    // The available knots are a figure of text only: no test compares them.
    const std::string records[] = {
        report_record({{32, "occupied"}, {43, "available"}}),
        report_record({}),
        report_record({{1, " number of knots:"}, {33, rec::format_i(band.knots, 6)}, {47, "1500"}}),
        report_record({{1, " entries of stifness matrix:"}, {33, rec::format_i(band.size, 6)}, {45, "115000"}}),
    };
    for (const std::string& record : records) con.write(record_form, {record});
    con.write("(/)");
}

}  // namespace bandsolve
