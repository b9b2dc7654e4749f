// Outputs worked out by hand for the default case: a 3 x 3 all-water mesh
// (one knot), direction (1, 0), profile 1, 2, 3, mean depth 10, Cb = f = 0.001
// and Cs = 0.001 before the mean wind speed 2 is applied.
//
//   T = 300, Cc = 0.008 / 300 = 2.6667E-5, Cn = 0.001 / 300 = 3.3333E-6
//   Nw = 9, centroid (2, 2), R = 1.5; s = 2 - J; V = 2 + s / 1.5
//   dV/ds = (3 - 1) / 3 = 0.6667 everywhere; Cs = 0.002; Cw = 2E-5
//   wind right-hand side 2E-5 * 0.6667 / 10 = 1.3333E-6
#pragma once

#include <string>

#include "tests/support/test_support.hpp"

namespace windprep_test {

inline std::string padded(std::string text, std::size_t length)
{
    text.resize(length, ' ');
    return text;
}

// A friction record as shown: the label from column 1, the value in columns 47 to 53.
inline std::string friction_line(const std::string& label, const std::string& value)
{
    return padded(label, 46) + value + std::string(10, ' ');
}

// The console bytes of the friction report of a set-up pass that goes on.
inline std::string friction_report(const std::string& cb, const std::string& cs, const std::string& f)
{
    return "\r\n"
           "\r\n" + friction_line("The friction coefficient at bottom:", cb) +
           "\r\n" + friction_line("The friction coefficient at the free surface:", cs) +
           "\r\n" + friction_line("The Coriolis paremeter:", f) +
           "\r\n\r\n\r\n\r\n" +
           "\r\n" + padded("(In the friction coefficient at the free surface", 63) +
           "\r\n" + padded("the average wind-velocity is already included.)", 63) +
           "\r\n\r\n";
}

inline const std::string default_rezul = suite_test::crlf({
    "   .1333E+01   .2667E+01   0   .1500E+01",
    " .266667E+01 .200000E+01 .133333E+01",
    " .266667E+01 .200000E+01 .133333E+01",
    " .266667E+01 .200000E+01 .133333E+01",
});
inline const std::string windprep_legend = suite_test::crlf({"wind veloc.(m/s)", "m/s", "WIND VELOCITY   "});
inline const std::string default_wind_block = suite_test::crlf({"   1", " .1333E-05"});
inline const std::string default_params_1 = suite_test::crlf({"   1", " .2667E-04 .3333E-05"});
inline const std::string default_params_2 = suite_test::crlf({"   2", " .2667E-04 .3333E-05"});

// TEMEL2.AUX for the 3 x 3 mesh: F(1,1) = 1, F(2,2) = 2, else 0; a surplus
// field on the first row and a line after the last row that is never read.
inline const std::string base_stream_function = suite_test::crlf({
    "77",
    " .1000E+01 .0000E+00 .0000E+00 .9900E+01",
    " .0000E+00 .2000E+01 .0000E+00",
    " .0000E+00 .0000E+00 .0000E+00",
    "not a row",
});
// B = -(1 * -Cn + 2 * Cc) = -5.0E-5: a corner value used as it stands.
inline const std::string default_base_block = suite_test::crlf({"   0", "-.5000E-04"});

}  // namespace windprep_test
