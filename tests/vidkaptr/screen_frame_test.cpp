// The XOR selection frame: drawing, placement, resizing, moving, hiding.
#include <gtest/gtest.h>

#include "tests/vidkaptr/screen_fixture.hpp"

namespace {

using vidkaptr_test::ScreenScenario;

// Values stay within 0 to 15, the colours of mode 0x0D, so a painted pixel reads back as it was
// written. Pixel (10, 19) gets 125 & 0x0F = 13.
uint8_t pattern(int32_t x, int32_t y) { return uint8_t((x * 3 + y * 5) & 0x0F); }

// Pixels of S that differ from the pattern, as (x, y) pairs.
std::vector<std::pair<int32_t, int32_t>> changed(const ScreenScenario& s) {
    std::vector<std::pair<int32_t, int32_t>> out;
    const std::vector<uint8_t> now = s.pixels();
    const int32_t width = s.video.mode().width();
    for (std::size_t i = 0; i < now.size(); ++i) {
        // Undoes the row-by-row order of pixels(): at width 320, index 6090 is x 10, y 19. The
        // pairs therefore come out sorted by row, then column, which the literal lists in the
        // tests rely on.
        const int32_t x = int32_t(i) % width, y = int32_t(i) / width;
        if (now[i] != pattern(x, y)) out.emplace_back(x, y);
    }
    return out;
}

// Starts each test with the pattern on screen and no frame shown, so changed() is empty at first.
// The reference v is bound to a part of s, so s must stay declared before it.
struct FrameScreen : ::testing::Test {
    FrameScreen() : s(pc::Adapter::vga, 0x0D) { s.paint(pattern); }  // 320 x 200, 16 colours
    ScreenScenario s;
    vidkaptr::ScreenServices& v = s.services;
};

TEST_F(FrameScreen, TheSmallestFrameInvertsTheMiddleOfEachSide) {
    EXPECT_EQ(v.resize_frame_width(1), 0);
    EXPECT_EQ(v.resize_frame_height(1), 0);
    ASSERT_EQ(v.show_frame(10, 20), 0);
    using P = std::pair<int32_t, int32_t>;
    // Half sizes of 1 span 3 x 3 pixels. Without the corners, one pixel is left on each side, and
    // the centre (10, 20) is untouched.
    EXPECT_EQ(changed(s), (std::vector<P>{{10, 19}, {9, 20}, {11, 20}, {10, 21}}));
    EXPECT_EQ(s.video.read_pixel(0, 10, 19), uint8_t(~pattern(10, 19) & 0x0F));
}

TEST_F(FrameScreen, AFrameInvertsItsOutlineOnceAndKeepsTheCorners) {
    ASSERT_EQ(v.show_frame(100, 60), 0);  // half sizes 40 from the reset
    const auto diff = changed(s);
    // The sides run from 60 to 140 and from 20 to 100, 81 pixels each; less the two corners that
    // is 79, and 316 in all.
    EXPECT_EQ(diff.size(), 2u * 79 + 2u * 79);
    for (auto [x, y] : diff) {
        const bool on_vertical = (x == 60 || x == 140) && y > 20 && y < 100;
        const bool on_horizontal = (y == 20 || y == 100) && x > 60 && x < 140;
        EXPECT_TRUE(on_vertical || on_horizontal) << x << "," << y;
    }
}

TEST_F(FrameScreen, DrawingTwiceOrHidingRestoresTheScreen) {
    ASSERT_EQ(v.show_frame(100, 60), 0);
    // XOR drawing cancels itself, so the second call wipes the outline while the frame still
    // counts as visible. The third call draws it again, which leaves hide_frame an outline to
    // remove.
    ASSERT_EQ(v.show_frame(100, 60), 0);  // a second outline over the first
    EXPECT_TRUE(changed(s).empty());
    EXPECT_EQ(v.get_frame_visible(), 1);
    ASSERT_EQ(v.show_frame(100, 60), 0);
    EXPECT_EQ(v.hide_frame(), 0);
    EXPECT_TRUE(changed(s).empty());
    EXPECT_EQ(v.get_frame_visible(), 0);
    EXPECT_EQ(v.hide_frame(), 0);  // nothing visible: nothing drawn
    EXPECT_TRUE(changed(s).empty());
}

TEST(FrameColours, InA256ColourModeZeroBecomesFFAndBack) {
    ScreenScenario s(pc::Adapter::vga, 0x13);
    ASSERT_EQ(s.services.show_frame(100, 60), 0);
    // The screen was not painted, so this pixel was 0, and inverting it under the 256-colour mask
    // gives 0xFF.
    EXPECT_EQ(s.video.read_pixel(0, 100, 20), 0xFF);
    EXPECT_EQ(s.video.read_pixel(0, 60, 20), 0x00);  // a corner
    ASSERT_EQ(s.services.hide_frame(), 0);
    EXPECT_EQ(s.video.read_pixel(0, 100, 20), 0x00);
}

TEST_F(FrameScreen, PlacementMustKeepTheFrameOnTheScreen) {
    struct Case {
        int16_t x, y, result;
    };
    // 320 x 200 with half sizes 40.
    const Case cases[] = {
        {0, 100, -2},   {40, 100, 0},   {39, 100, -2}, {279, 100, 0}, {280, 100, -2}, {320, 100, -2},
        {160, 0, -2},   {160, 40, 0},   {160, 39, -2}, {160, 159, 0}, {160, 160, -2}, {-5, 100, -2},
        {160, 200, -2}, {160, -1, -2},
    };
    for (const Case& c : cases) {
        // Read before the call, because a refused placement must leave the previous centre
        // standing.
        const uint16_t x0 = v.get_frame_x(), y0 = v.get_frame_y();
        EXPECT_EQ(v.show_frame(c.x, c.y), c.result) << c.x << "," << c.y;
        if (c.result == 0) {
            EXPECT_EQ(v.get_frame_x(), c.x);
            EXPECT_EQ(v.get_frame_y(), c.y);
            EXPECT_EQ(v.hide_frame(), 0);
        } else {
            EXPECT_EQ(v.get_frame_x(), x0) << "centre kept";
            EXPECT_EQ(v.get_frame_y(), y0);
            EXPECT_EQ(v.get_frame_visible(), 0);
        }
        ASSERT_TRUE(changed(s).empty());
    }
}

TEST_F(FrameScreen, AResizeThatDoesNotFitReturnsTheOldHalfSize) {
    struct Case {
        uint16_t centre_x;
        int16_t half;
        int16_t result;
    };
    // 320 x 200 with half sizes 40; width div 2 is 160.
    const Case cases[] = {{159, 160, 40}, {159, 0, 40},   {159, -3, 40},
                          {159, 159, 0},  {100, 120, 40}, {100, 100, 0}};
    for (const Case& c : cases) {
        // Written directly into the frame, so that each case starts from its own centre and a half
        // width of 40 whatever the case before it left.
        v.frame.centre_x = c.centre_x;
        v.frame.half_width = 40;
        EXPECT_EQ(v.resize_frame_width(c.half), c.result) << c.half;
        EXPECT_EQ(v.get_frame_half_width(), c.result == 0 ? c.half : 40);
    }
    EXPECT_EQ(v.resize_frame_height(100), 40);  // height div 2
    EXPECT_EQ(v.resize_frame_height(99), 0);
    EXPECT_EQ(v.get_frame_half_height(), 99);
    EXPECT_TRUE(changed(s).empty());
}

TEST_F(FrameScreen, ResizingAVisibleFrameRedrawsIt) {
    ASSERT_EQ(v.show_frame(100, 60), 0);
    // With the frame visible an accepted resize returns the new half size, not the 0 a hidden
    // frame gives; a refusal would return the old 40.
    EXPECT_EQ(v.resize_frame_width(50), 50);
    EXPECT_EQ(v.resize_frame_height(30), 30);
    const auto resized = changed(s);

    // The reference is a second screen on which the final frame is drawn just once. If the resizes
    // had left any part of an old outline behind, the two lists would differ.
    ScreenScenario fresh(pc::Adapter::vga, 0x0D);
    fresh.paint(pattern);
    fresh.services.frame.half_width = 50;
    fresh.services.frame.half_height = 30;
    ASSERT_EQ(fresh.services.show_frame(100, 60), 0);
    EXPECT_EQ(resized, changed(fresh));
    EXPECT_EQ(v.hide_frame(), 0);
    EXPECT_TRUE(changed(s).empty());
}

TEST_F(FrameScreen, MovingAFrame) {
    // The new centre is stored in spite of the -3, unlike the -2 below, which keeps the old one.
    EXPECT_EQ(v.move_frame(100, 60), -3);  // not visible: the centre moves, nothing is drawn
    EXPECT_EQ(v.get_frame_x(), 100);
    EXPECT_TRUE(changed(s).empty());
    ASSERT_EQ(v.show_frame(100, 60), 0);
    EXPECT_EQ(v.move_frame(100, 60), 0);  // the same centre
    // The right side would fall on 300 + 40 = 340, beyond 319.
    EXPECT_EQ(v.move_frame(300, 60), -2);
    EXPECT_EQ(v.get_frame_x(), 100);
    EXPECT_EQ(v.move_frame(120, 70), 0);
    const auto moved = changed(s);

    ScreenScenario fresh(pc::Adapter::vga, 0x0D);
    fresh.paint(pattern);
    ASSERT_EQ(fresh.services.show_frame(120, 70), 0);
    EXPECT_EQ(moved, changed(fresh));
}

TEST_F(FrameScreen, XorLineInvertsAStraightLineBothEndsIncluded) {
    EXPECT_EQ(v.xor_line(5, 5, 10, 10), -1);
    EXPECT_TRUE(changed(s).empty());
    using P = std::pair<int32_t, int32_t>;
    // The ends are given right to left and are still accepted; the vertical line below likewise
    // runs upwards.
    EXPECT_EQ(v.xor_line(7, 3, 4, 3), 0);
    EXPECT_EQ(changed(s), (std::vector<P>{{4, 3}, {5, 3}, {6, 3}, {7, 3}}));
    // Drawing the same line again erases it, so that the next list holds the vertical line alone.
    EXPECT_EQ(v.xor_line(7, 3, 4, 3), 0);
    EXPECT_EQ(v.xor_line(2, 9, 2, 7), 0);
    EXPECT_EQ(changed(s), (std::vector<P>{{2, 7}, {2, 8}, {2, 9}}));
}

TEST(FrameHercules, TheFrameIsRefusedOnAHerculesCard) {
    ScreenScenario s(pc::Adapter::hercules, 0x07);
    vidkaptr::ScreenServices& v = s.services;
    // Mode 0x07 is a text mode, so class and size are set by hand to those of a graphics screen.
    // The refusal then comes from the adapter and not from the mode class. The frame is reset
    // afterwards because it depends on the size.
    v.screen.mode_class = vidkaptr::graphics_class;
    v.screen.width = 720;
    v.screen.height = 348;
    vidkaptr::reset_frame(v.frame, v.screen);
    // The position itself would fit: the half sizes are 720 / 8 = 90, giving 210 to 390 across and
    // 60 to 240 down.
    EXPECT_EQ(v.show_frame(300, 150), -1);
    EXPECT_EQ(v.move_frame(300, 150), -1);
    EXPECT_EQ(v.hide_frame(), -1);
    EXPECT_EQ(v.resize_frame_width(10), -1);
    EXPECT_EQ(v.get_frame_half_width(), 10);  // the half width stays as asked
}

TEST(FrameReset, CentredWithHalfSizesAnEighthOfTheWidth) {
    vidkaptr::ScreenDescription screen;
    screen.width = 640;
    screen.height = 480;
    vidkaptr::SelectionFrame frame;
    frame.visible = 1;
    vidkaptr::reset_frame(frame, screen);
    // The centre is half the size less one: 640 / 2 - 1 = 319 and 480 / 2 - 1 = 239. Both half
    // sizes come from the width, 640 / 8 = 80, and a frame marked visible is marked hidden again.
    EXPECT_EQ(frame.centre_x, 319);
    EXPECT_EQ(frame.centre_y, 239);
    EXPECT_EQ(frame.half_width, 80);
    EXPECT_EQ(frame.half_height, 80);
    EXPECT_EQ(frame.visible, 0);
}

}  // namespace
