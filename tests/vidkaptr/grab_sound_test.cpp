// The sweeping tone while the rows are read.
#include <gtest/gtest.h>

#include "tests/vidkaptr/screen_fixture.hpp"

namespace {

using vidkaptr_test::ScreenScenario;

TEST(GrabTone, OneStepPerRowSweepingBetween400And5100) {
    ScreenScenario s(pc::Adapter::vga, 0x13);  // 197 rows
    s.grab();
    const std::vector<uint16_t>& reloads = s.speaker.reloads();
    ASSERT_EQ(reloads.size(), 197u);
    struct Step {
        std::size_t row;  // counted from 1
        uint16_t divisor;
    };
    // The divisor moves by 100 a row and turns at 400 and 5100. The first climb starts at 500, so
    // it reaches 5100 at row 1 + 46 = 47; after that each leg takes 47 rows, turning at 94, 141
    // and 188.
    for (const Step& step : {Step{1, 500}, Step{2, 600}, Step{46, 5000}, Step{47, 5100}, Step{48, 5000},
                             Step{93, 500}, Step{94, 400}, Step{95, 500}, Step{141, 5100}, Step{188, 400}})
        EXPECT_EQ(reloads[step.row - 1], step.divisor) << "row " << step.row;
    const std::vector<pc::Speaker::Tone>& tones = s.speaker.tones();
    ASSERT_EQ(tones.size(), 198u);  // a new tone every row, then silence
    EXPECT_EQ(tones.front(), (pc::Speaker::Tone{true, 500}));
    EXPECT_EQ(tones.back(), pc::Speaker::Tone{});
    EXPECT_FALSE(s.speaker.sounding());
}

TEST(GrabTone, EveryGrabStartsTheSweepAgain) {
    ScreenScenario s(pc::Adapter::vga, 0x13);
    s.grab();
    s.grab();
    ASSERT_EQ(s.speaker.reloads().size(), 394u);
    // Index 197 is the first row of the second grab. Row 197 of the first ended at 400 + 9 * 100 =
    // 1300, so a sweep carried over would give 1400 here, not 500.
    EXPECT_EQ(s.speaker.reloads()[197], 500);
    EXPECT_EQ(s.speaker.reloads()[198], 600);
}

}  // namespace
