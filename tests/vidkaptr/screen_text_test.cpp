// The text screen stack, the string writer, the key wait, and the refusal
// of every service in the other mode class.
#include <gtest/gtest.h>

#include "pc/bios_data.hpp"
#include "pc/keyboard.hpp"
#include "tests/vidkaptr/screen_fixture.hpp"

namespace {

using vidkaptr_test::ScreenScenario;

// Fills 2048 cells, the 4096 bytes one save takes. The high byte of the base is the attribute and
// the low byte the first character. The cycle of 50 does not divide the 80 columns, so a screen
// restored at a wrong offset shows up.
void fill_text(ScreenScenario& s, uint16_t base) {
    for (uint16_t i = 0; i < 2048; ++i) s.pc.machine.mem.write16(0xB800, uint16_t(2 * i), uint16_t(base + i % 50));
}

TEST(ScreenTextStack, SaveThenRestoreBringsTheScreenBack) {
    ScreenScenario s(pc::Adapter::vga, 0x03);
    vidkaptr::ScreenServices& v = s.services;
    fill_text(s, 0x1F30);
    const auto first = s.text_cells();
    ASSERT_EQ(v.save_text_screen(), 0);
    // The stack pointer counts bytes, so one saved screen moves it by 4096.
    EXPECT_EQ(v.saved.pointer, 4096);
    fill_text(s, 0x4E41);
    const auto second = s.text_cells();
    ASSERT_EQ(v.save_text_screen(), 0);
    fill_text(s, 0x0720);
    // The screen saved last comes back first.
    ASSERT_EQ(v.restore_text_screen(), 0);
    EXPECT_EQ(s.text_cells(), second);
    ASSERT_EQ(v.restore_text_screen(), 0);
    EXPECT_EQ(s.text_cells(), first);
    EXPECT_EQ(v.saved.pointer, 0);
    // An empty stack restores the entry at the start of the area again.
    fill_text(s, 0x0720);
    ASSERT_EQ(v.restore_text_screen(), 0);
    EXPECT_EQ(s.text_cells(), first);
    EXPECT_EQ(v.saved.pointer, 0);
}

TEST(ScreenTextStack, ASaveBeyondTheAreaIsRefused) {
    ScreenScenario s(pc::Adapter::vga, 0x03);
    vidkaptr::ScreenServices& v = s.services;
    ASSERT_EQ(v.save_text_screen(), 0);
    ASSERT_EQ(v.save_text_screen(), 0);
    EXPECT_EQ(v.save_text_screen(), -2);  // 3 x 4096 bytes exceed 12000
    EXPECT_EQ(v.saved.pointer, 8192);
    // A regen length the area cannot hold at all.
    v.screen.regen_length = 12002;
    v.saved.pointer = 0;
    EXPECT_EQ(v.save_text_screen(), -2);
    EXPECT_EQ(v.restore_text_screen(), -2);
    EXPECT_EQ(v.saved.pointer, 0);
}

TEST(ScreenText, WriteTextAtUsesTheAttributeAndMovesTheCursor) {
    ScreenScenario s(pc::Adapter::vga, 0x03);
    ASSERT_EQ(s.services.write_text_at("+ OK +", 0x1E, 11, 1), 0);
    const auto cells = s.text_cells();
    const std::string expected = "+ OK +";
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(cells[(11 * 80 + 1 + i) * 2], uint8_t(expected[i]));
        EXPECT_EQ(cells[(11 * 80 + 1 + i) * 2 + 1], 0x1E);
    }
    // The cell after the sixth character is still blank, so nothing is written past the end of the
    // string.
    EXPECT_EQ(cells[(11 * 80 + 7) * 2], ' ');
    // The row is in the high byte and the column in the low one: row 11 is 0x0B, and column 1 plus
    // six characters is 7.
    EXPECT_EQ(s.pc.machine.mem.read16(pc::bda::segment, pc::bda::cursor_positions), 0x0B07);
    EXPECT_EQ(s.pc.machine.cpu.sp, 0xFFFE) << "the stack room is given back";
}

TEST(ScreenText, WaitKeyReturnsScanCodeAndCharacter) {
    ScreenScenario s(pc::Adapter::vga, 0x03);
    // The key is due one tick ahead, so the wait begins before there is anything to read. The
    // result has the scan code 0x1E above the character 0x61.
    s.pc.keyboard.type_at(s.pc.machine.clock.now() + pc::ticks(1), 'a');
    EXPECT_EQ(s.services.wait_key(), 0x1E61);
}

TEST(ScreenServicesModeClass, EveryServiceRefusesInTheOtherClass) {
    ScreenScenario text(pc::Adapter::vga, 0x03);
    vidkaptr::ScreenServices& t = text.services;
    const auto cells = text.text_cells();
    // The arguments would suit a graphics screen of this size, and the line below is a straight
    // one, so -1 can only come from the mode class.
    EXPECT_EQ(t.show_frame(100, 100), -1);
    EXPECT_EQ(t.move_frame(100, 100), -1);
    EXPECT_EQ(t.hide_frame(), -1);
    EXPECT_EQ(t.resize_frame_width(10), -1);
    EXPECT_EQ(t.resize_frame_height(10), -1);
    EXPECT_EQ(t.xor_line(1, 1, 1, 5), -1);
    EXPECT_EQ(text.text_cells(), cells);
    EXPECT_EQ(t.get_mode_class(), 0);

    ScreenScenario graphics(pc::Adapter::vga, 0x12);
    vidkaptr::ScreenServices& g = graphics.services;
    EXPECT_EQ(g.save_text_screen(), -1);
    EXPECT_EQ(g.saved.pointer, 0);
    EXPECT_EQ(g.restore_text_screen(), -1);
    EXPECT_EQ(g.write_text_at("X", 7, 0, 0), -1);
    // The two classes read as 0 for text and 255 for graphics; the limits that follow are the last
    // pixel, 640 - 1 and 480 - 1.
    EXPECT_EQ(g.get_mode_class(), 255);
    EXPECT_EQ(g.get_colour_mask(), 0x0F);
    EXPECT_EQ(g.get_max_x(), 639);
    EXPECT_EQ(g.get_max_y(), 479);
    EXPECT_EQ(g.get_video_mode(), 0x12);
}

}  // namespace
