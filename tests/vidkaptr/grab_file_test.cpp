// The grab file of a graphics screen: header, palette, marker and the rows
// of the centred rectangle, byte for byte.
#include <gtest/gtest.h>

#include <array>

#include "tests/vidkaptr/screen_fixture.hpp"

namespace {

using vidkaptr_test::ScreenScenario;
using vidkaptr_test::word_at;

// The uint8_t cast wraps the sum modulo 256, and the product term keeps the picture from being a
// plain slope, so rows read from the wrong place are unlikely to match. For x 10 and y 9 the value
// is 70 + 117 + 1 * 2 = 189.
uint8_t pattern(int32_t x, int32_t y) { return uint8_t(x * 7 + y * 13 + (x >> 3) * (y >> 2)); }

// One graphics mode with the header words its grab must produce. The centre and half extents fix
// the rectangle and so the file size; palette_count is the header word, not the number of stored
// entries, since a count of 256 comes with none in the file.
struct FileCase {
    const char* name;
    pc::Adapter adapter;
    uint8_t mode;
    uint16_t centre_x, centre_y, half_width, half_height;
    uint16_t palette_count;
};

class GrabFile : public ::testing::TestWithParam<FileCase> {};

TEST_P(GrabFile, HoldsHeaderPaletteMarkerAndTheRectangleRows) {
    const FileCase& c = GetParam();
    ScreenScenario s(c.adapter, c.mode);
    // The mask of the described screen is applied both to what is painted and to what is expected,
    // so one pattern serves 16-colour and 256-colour modes.
    const uint8_t mask = s.services.screen.colour_mask;
    s.paint([mask](int32_t x, int32_t y) { return uint8_t(pattern(x, y) & mask); });
    s.grab();

    const std::string file = s.grab_file();
    // The array order is the file order: word i lies at byte 2 * i, so the palette count is at
    // byte 10 and the header ends at byte 12.
    const uint16_t header[] = {c.mode, c.centre_x, c.centre_y, c.half_width, c.half_height, c.palette_count};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(word_at(file, 2 * i), header[i]) << "header word " << i;
    // Sixteen entries take 16 * 3 components * 2 bytes = 96 bytes. With a count of 0 or 256 the
    // marker follows the header directly, at byte 12 instead of 108.
    const std::size_t palette_bytes = c.palette_count == 16 ? 96 : 0;
    EXPECT_EQ(word_at(file, 12 + palette_bytes), 255) << "marker";
    // The centre pixel is counted once and the half extent on both sides: 2 * 318 + 1 = 637
    // columns and 2 * 238 + 1 = 477 rows in mode 12h.
    const std::size_t row_length = 2u * c.half_width + 1, rows = 2u * c.half_height + 1;
    // This check has to stop the test on failure, because the loops below index the file up to its
    // last expected byte.
    ASSERT_EQ(file.size(), 14 + palette_bytes + rows * row_length);

    const std::size_t start = 14 + palette_bytes;
    // In mode 12h this gives left = 319 - 318 = 1 and top = 239 - 238 = 1, so column 0 and row 0
    // of the screen are not in the file.
    const int32_t left = c.centre_x - c.half_width, top = c.centre_y - c.half_height;
    for (std::size_t r = 0; r < rows; ++r)
        for (std::size_t col = 0; col < row_length; ++col)
            ASSERT_EQ(uint8_t(file[start + r * row_length + col]),
                      pattern(left + int32_t(col), top + int32_t(r)) & mask)
                << "row " << r << " column " << col;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, GrabFile,
    ::testing::Values(FileCase{"vga_12h", pc::Adapter::vga, 0x12, 319, 239, 318, 238, 16},
                      FileCase{"vga_13h", pc::Adapter::vga, 0x13, 159, 99, 158, 98, 256},
                      FileCase{"ega_10h", pc::Adapter::ega, 0x10, 319, 174, 318, 173, 0},
                      FileCase{"vga_0Dh", pc::Adapter::vga, 0x0D, 159, 99, 158, 98, 16}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GrabFilePalette, SixteenEntriesFollowThePaletteRegistersToTheDac) {
    ScreenScenario s(pc::Adapter::vga, 0x12);
    pc::VgaPalette& palette = s.video.palette();
    // The palette registers point at DAC registers 30h to 3Fh, away from 0 to 15, so a grab that
    // skipped the palette registers would read other colours. The three components follow
    // different formulas, which exposes swapped ones, and all stay within the six bits of a DAC
    // component.
    for (int i = 0; i < 16; ++i) {
        palette.set_palette_register(i, uint8_t(0x30 + i));
        palette.set_dac(0x30 + i, {uint8_t(i), uint8_t(2 * i + 1), uint8_t(63 - i)});
    }
    s.grab();
    const std::string file = s.grab_file();
    for (int i = 0; i < 16; ++i) {
        // The palette is stored by component, not by entry: 16 red words from byte 12, 16 green
        // words from 12 + 32 = 44 and 16 blue words from 76. Each six-bit value sits in the top
        // bits of its word.
        EXPECT_EQ(word_at(file, 12 + 2 * i), i << 10) << "red " << i;
        EXPECT_EQ(word_at(file, 44 + 2 * i), (2 * i + 1) << 10) << "green " << i;
        EXPECT_EQ(word_at(file, 76 + 2 * i), (63 - i) << 10) << "blue " << i;
    }
    EXPECT_EQ(word_at(file, 76 + 2 * 0), 64512);  // 63 shifted by 10
}

TEST(GrabFilePalette, ColourPagesChooseTheDacRegister) {
    struct Case {
        uint8_t paging_mode, page, register_value, dac_register;
    };
    // In paging mode 1 the page supplies the upper four bits and the register the lower four: page
    // 15 with 3Ah gives F0h + 0Ah = FAh. In paging mode 0 the page supplies only the upper two
    // bits: page 3 with 01h gives C0h + 01h = C1h.
    for (const Case& c : {Case{1, 2, 0x05, 0x25}, Case{1, 15, 0x3A, 0xFA}, Case{0, 1, 0x3F, 0x7F},
                          Case{0, 3, 0x01, 0xC1}}) {
        ScreenScenario s(pc::Adapter::vga, 0x12);
        pc::VgaPalette& palette = s.video.palette();
        palette.set_paging_mode(c.paging_mode);
        palette.set_colour_page(c.page);
        palette.set_palette_register(3, c.register_value);
        palette.set_dac(c.dac_register, {11, 22, 33});
        s.grab();
        const std::string file = s.grab_file();
        // Palette register 3 was set, so its word is 3 * 2 = 6 bytes into each of the three
        // component blocks.
        EXPECT_EQ(word_at(file, 12 + 6), 11 << 10) << int(c.dac_register);
        EXPECT_EQ(word_at(file, 44 + 6), 22 << 10);
        EXPECT_EQ(word_at(file, 76 + 6), 33 << 10);
    }
}

// A 256-colour grab reads every DAC register through the ports, setting the
// read index for each: a drawing program may have left the index (and its
// place in a red, green, blue triple) anywhere. The file holds no entries.
TEST(GrabFilePalette, TwoHundredFiftySixEntriesComeFromTheirOwnDacRegisters) {
    ScreenScenario s(pc::Adapter::vga, 0x13);
    pc::VgaPalette& palette = s.video.palette();
    // Red holds the low six bits of i and green the high six, so no two of the 256 registers share
    // a colour and a read shifted by any number of entries is noticed.
    auto colour = [](int i) { return pc::DacColour{uint8_t(i & 63), uint8_t(i >> 2), uint8_t(63 - (i & 63))}; };
    for (int i = 0; i < 256; ++i) palette.set_dac(i, colour(i));
    s.pc.machine.ports.out(0x3C7, 0x9A);  // left at 9Ah, one component into its triple
    s.pc.machine.ports.in(0x3C9);
    s.grab();
    ASSERT_EQ(s.palette.count, 256);
    for (int i = 0; i < 256; ++i) {
        const pc::DacColour c = colour(i);
        ASSERT_EQ((std::array<int, 3>{s.palette.red[i], s.palette.green[i], s.palette.blue[i]}),
                  (std::array<int, 3>{c.red << 10, c.green << 10, c.blue << 10}))
            << "entry " << i;
    }
    const std::string file = s.grab_file();
    // The header still announces 256 colours although the marker follows at once, so a reader of
    // the file cannot derive the palette's length from the count alone.
    EXPECT_EQ(word_at(file, 10), 256);
    EXPECT_EQ(word_at(file, 12), 255);
}

TEST(GrabFilePalette, TheCountFollowsTheColourMaskNotTheMode) {
    // An unlisted mode on a VGA gets its mask from the number of colours.
    ScreenScenario s(pc::Adapter::vga, 0x5D, {{0x5D, true, 80, 30, 16, 0, 16, 0xA000, 1}});
    s.grab();
    EXPECT_EQ(word_at(s.grab_file(), 10), 16);
    // Only the mask changes between the two grabs, not the mode, so the step from 16 to 256 can
    // come from nothing else.
    s.services.screen.colour_mask = 0xFF;
    s.grab();
    EXPECT_EQ(word_at(s.grab_file(), 10), 256);
    EXPECT_EQ(word_at(s.grab_file(), 12), 255);
}

TEST(GrabFileOverwrite, ASecondGrabReplacesTheWholeFile) {
    ScreenScenario s(pc::Adapter::vga, 0x12);
    s.grab();
    ASSERT_EQ(s.grab_file().size(), 14u + 96 + 477 * 637);
    s.video.set_mode(0x13);
    s.describe();
    s.paint([](int32_t, int32_t) { return uint8_t(0xAB); });
    s.grab();
    const std::string file = s.grab_file();
    // The second file is much shorter, 14 + 62449 bytes against 14 + 96 + 303849, so writing over
    // the old file without cutting it off would leave the old length.
    ASSERT_EQ(file.size(), 14u + 197 * 317);
    EXPECT_EQ(word_at(file, 0), 0x13);
    EXPECT_EQ(uint8_t(file.back()), 0xAB);
}

TEST(GrabFileWideMode, RowsWiderThanTheRowBufferAreNarrowedAroundTheCentre) {
    // 1600 pixels wide: the frame's half width 798 exceeds the 649 of the buffer.
    ScreenScenario s(pc::Adapter::vga, 0x6B, {{0x6B, true, 200, 60, 8, 0, 256, 0xA000, 1}});
    s.paint(pattern);
    s.grab();
    // The frame keeps its full half width; only the rows written to the file and the header word
    // at byte 6 are narrowed.
    EXPECT_EQ(s.services.get_frame_half_width(), 798);
    const std::string file = s.grab_file();
    EXPECT_EQ(word_at(file, 2), 799);
    EXPECT_EQ(word_at(file, 6), 649);
    ASSERT_EQ(file.size(), 14u + 477 * 1299);
    // A narrowed row holds 2 * 649 + 1 = 1299 pixels, columns 150 to 1448, so its last byte is at
    // offset 1298 from its first. The height is not narrowed: 477 rows from row 1.
    EXPECT_EQ(uint8_t(file[14]), pattern(799 - 649, 1));
    EXPECT_EQ(uint8_t(file[14 + 1298]), pattern(799 + 649, 1));
}

TEST(GrabFileFrame, TheFrameIsGoneFromScreenAndFile) {
    ScreenScenario s(pc::Adapter::vga, 0x13);
    s.paint(pattern);
    const std::vector<uint8_t> before = s.pixels();
    s.grab();
    EXPECT_EQ(s.pixels(), before);
    EXPECT_EQ(s.services.frame.visible, 0);
    // The frame grew to one pixel inside the top and left edges.
    EXPECT_EQ(s.services.get_frame_half_width(), 158);
    EXPECT_EQ(s.services.get_frame_half_height(), 98);
}

}  // namespace
