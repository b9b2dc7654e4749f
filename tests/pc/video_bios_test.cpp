// The video BIOS through int 10h, the VGA DAC ports and the monochrome
// status port, on a machine with only the video adapter.
#include <gtest/gtest.h>

#include <string>

#include "pc/bios_data.hpp"
#include "pc/machine.hpp"
#include "pc/video.hpp"

namespace {

// The machine is declared before the video adapter, which is constructed on it. The stack is set
// up here because every int 10h call pushes a frame.
struct VideoMachine {
    explicit VideoMachine(pc::Adapter adapter) : video(machine, adapter) {
        machine.cpu.ss = 0x9000;
        machine.cpu.sp = 0xFFFE;
    }
    pc::Cpu& cpu() { return machine.cpu; }
    void int10(uint16_t ax) {
        machine.cpu.ax = ax;
        machine.interrupt(0x10);
    }
    uint8_t bda8(uint16_t offset) const { return machine.mem.read8(pc::bda::segment, offset); }
    uint16_t bda16(uint16_t offset) const { return machine.mem.read16(pc::bda::segment, offset); }

    pc::Machine machine;
    pc::Video video;
};

// One adapter and mode with the values the mode set must leave in the BIOS data area.
struct ModeCase {
    pc::Adapter adapter;
    uint8_t mode;
    uint16_t columns;
    uint16_t regen_length;
    uint8_t rows_minus_one;  // 0 where the BIOS does not keep it
    uint8_t char_height;
    uint8_t ega_info;
    uint16_t equipment_video;  // bits 4-5
};

class VideoModeSet : public ::testing::TestWithParam<ModeCase> {};

TEST_P(VideoModeSet, RecordsTheGeometryInTheBiosDataArea) {
    const ModeCase& c = GetParam();
    VideoMachine m(c.adapter);
    // The mode is a single byte, so AH is 0, the function that sets the mode.
    m.int10(c.mode);
    EXPECT_EQ(m.bda8(pc::bda::video_mode), c.mode);
    EXPECT_EQ(m.bda16(pc::bda::columns), c.columns);
    EXPECT_EQ(m.bda16(pc::bda::regen_length), c.regen_length);
    EXPECT_EQ(m.bda16(pc::bda::regen_start), 0);
    EXPECT_EQ(m.bda8(pc::bda::active_page), 0);
    EXPECT_EQ(m.bda8(pc::bda::rows_minus_one), c.rows_minus_one);
    EXPECT_EQ(m.bda16(pc::bda::char_height), c.char_height);
    EXPECT_EQ(m.bda8(pc::bda::ega_info), c.ega_info);
    // Equipment bits 4-5 name the display: 20h is colour with 80 columns and 30h is monochrome.
    // The other bits are masked off because they describe other hardware.
    EXPECT_EQ(m.bda16(pc::bda::equipment) & 0x30, c.equipment_video);
}

// Mode 13h needs 320 x 200 = 64000 bytes, and FA00h is exactly that. Text mode 03h needs 80 x 25 x
// 2 = 4000 bytes but records the page size of 1000h. In mode 12h, 29 means 30 rows of 16 lines,
// 480 in all.
INSTANTIATE_TEST_SUITE_P(
    Adapters, VideoModeSet,
    ::testing::Values(ModeCase{pc::Adapter::vga, 0x12, 80, 0xA000, 29, 16, 0x60, 0x20},
                      ModeCase{pc::Adapter::vga, 0x13, 40, 0xFA00, 24, 8, 0x60, 0x20},
                      ModeCase{pc::Adapter::vga, 0x03, 80, 0x1000, 24, 16, 0x60, 0x20},
                      ModeCase{pc::Adapter::ega, 0x10, 80, 0x8000, 24, 14, 0x60, 0x20},
                      ModeCase{pc::Adapter::cga, 0x04, 40, 0x4000, 0, 0, 0, 0x20},
                      ModeCase{pc::Adapter::hercules, 0x07, 80, 0x1000, 0, 0, 0, 0x30},
                      ModeCase{pc::Adapter::mda, 0x07, 80, 0x1000, 0, 0, 0, 0x30}));

TEST(VideoBios, AModeTheAdapterLacksChangesNothing) {
    VideoMachine m(pc::Adapter::ega);
    // Three refused requests in a row must leave the text mode that was active before them, both
    // in the BIOS data area and in the adapter's own state.
    m.int10(0x12);
    m.int10(0x0B);
    m.int10(0x13);
    EXPECT_EQ(m.bda8(pc::bda::video_mode), 0x03);
    EXPECT_EQ(m.video.mode().number, 0x03);
}

TEST(VideoBios, TextModeSetBlanksEveryPage) {
    VideoMachine m(pc::Adapter::vga);
    // Filling the whole 32 KiB with 41h makes any cell the mode set misses stand out. A blank cell
    // is 0720h: a space with attribute 07h.
    m.machine.mem.fill(0xB800, 0, 0x8000, 0x41);
    m.int10(0x03);
    for (uint16_t off = 0; off < 0x8000; off += 2) {
        ASSERT_EQ(m.machine.mem.read16(0xB800, off), 0x0720) << off;
    }
}

TEST(VideoBios, PixelsKeepTheColoursOfTheMode) {
    struct Case {
        uint8_t mode;
        uint8_t written;
        uint8_t before;
        uint8_t read;
    };
    // In the second row 83h without bit 7 is 3, and 3 XOR 5 gives 6. In the first, 1Fh is cut to
    // its low four bits, 0Fh.
    const Case cases[] = {
        {0x12, 0x1F, 0x00, 0x0F},  // 16 colours: 4 bits
        {0x12, 0x83, 0x05, 0x06},  // bit 7: XOR with the pixel
        {0x11, 0x03, 0x00, 0x01},  // 2 colours
        {0x13, 0x83, 0x05, 0x83},  // 256 colours: no XOR
    };
    for (const Case& c : cases) {
        VideoMachine m(pc::Adapter::vga);
        m.int10(c.mode);
        // The remainder keeps the column on the screen in every mode: 600 at a width of 640, but
        // 280 at 320. The earlier colour is written directly, so only the pixel under test goes
        // through the BIOS.
        m.video.write_pixel(0, 600 % m.video.mode().width(), 7, c.before);
        m.cpu().bx = 0;
        m.cpu().cx = uint16_t(600 % m.video.mode().width());
        m.cpu().dx = 7;
        m.int10(uint16_t(0x0C00 | c.written));
        m.int10(0x0D00);
        EXPECT_EQ(m.cpu().al(), c.read) << int(c.mode) << " " << int(c.written);
    }
}

TEST(VideoBios, PixelsOffTheScreenReadAsZeroAndAreNotWritten) {
    VideoMachine m(pc::Adapter::vga);
    m.int10(0x13);
    m.cpu().bx = 0;
    // Column 320 is one past the last. Computed as a plain offset it would land on the first pixel
    // of row 1, which is why that pixel is checked at the end.
    m.cpu().cx = 320;
    m.cpu().dx = 0;
    m.int10(0x0C05);
    // AL starts as FFh, so the zero has to come from the BIOS and cannot be left over from the
    // call.
    m.int10(0x0DFF);
    EXPECT_EQ(m.cpu().al(), 0);
    EXPECT_EQ(m.video.read_pixel(0, 0, 1), 0);
}

TEST(VideoBios, PaletteRegistersAndDacThroughTheBios) {
    VideoMachine m(pc::Adapter::vga);
    m.int10(0x12);
    // BH carries the value and BL the register number. Reading back returns the value in BH, which
    // was zero before the call.
    m.cpu().bx = 0x2A03;  // register 3 := 2Ah
    m.int10(0x1000);
    m.cpu().bx = 0x0003;
    m.int10(0x1007);
    EXPECT_EQ(m.cpu().bh(), 0x2A);

    m.cpu().bx = 0x0025;
    // Red travels in DH, green in CH and blue in CL. DX and CX are cleared before the read, so the
    // three values can come only from the DAC.
    m.cpu().dx = 0x0B00;  // red 11
    m.cpu().cx = 0x1621;  // green 22, blue 33
    m.int10(0x1010);
    m.cpu().bx = 0x0025;
    m.cpu().dx = 0;
    m.cpu().cx = 0;
    m.int10(0x1015);
    EXPECT_EQ(m.cpu().dh(), 11);
    EXPECT_EQ(m.cpu().ch(), 22);
    EXPECT_EQ(m.cpu().cl(), 33);

    // BL chooses the action and BH its argument: 0 sets the paging mode, 1 selects the page.
    // Function 101Ah returns the mode in BL and the page in BH.
    m.cpu().bx = 0x0100;  // paging mode 1: 16 pages of 16
    m.int10(0x1013);
    m.cpu().bx = 0x0201;  // page 2
    m.int10(0x1013);
    m.int10(0x101A);
    EXPECT_EQ(m.cpu().bl(), 1);
    EXPECT_EQ(m.cpu().bh(), 2);
}

TEST(VideoBios, ModeSetLoadsTheDefaultPalette) {
    VideoMachine m(pc::Adapter::vga);
    // Both entries are spoiled first, so the test fails if the mode set leaves the old palette in
    // place.
    m.video.palette().set_dac(6, {1, 2, 3});
    m.video.palette().set_palette_register(6, 0);
    m.int10(0x12);
    // A pixel of colour 6 goes through two tables: the palette register gives 14h, and DAC entry
    // 14h holds the brown.
    EXPECT_EQ(m.video.palette().palette_register(6), 0x14);
    EXPECT_EQ(m.video.palette().dac(0x14), (pc::DacColour{42, 21, 0}));  // brown
    EXPECT_EQ(m.video.palette().dac(0x3F), (pc::DacColour{63, 63, 63}));
}

TEST(VgaDacPorts, ReadAndWriteThreeComponentsAndAdvance) {
    VideoMachine m(pc::Adapter::vga);
    pc::Ports& ports = m.machine.ports;
    // The write index moves on after each third component, so six writes fill entries FEh and FFh.
    // 44h with its top two bits removed is 4.
    ports.out(0x3C8, 0xFE);
    for (uint8_t v : {1, 2, 3, 0x44, 5, 6}) ports.out(0x3C9, v);  // 0x44 keeps 6 bits
    EXPECT_EQ(m.video.palette().dac(0xFE), (pc::DacColour{1, 2, 3}));
    EXPECT_EQ(m.video.palette().dac(0xFF), (pc::DacColour{4, 5, 6}));
    // Reading has its own index port, 3C7h. Three reads use up entry FFh and the fourth must come
    // from entry 0.
    ports.out(0x3C7, 0xFF);
    EXPECT_EQ(ports.in(0x3C9), 4);
    EXPECT_EQ(ports.in(0x3C9), 5);
    EXPECT_EQ(ports.in(0x3C9), 6);
    EXPECT_EQ(ports.in(0x3C9), m.video.palette().dac(0).red);  // the index wrapped to 0
}

TEST(VgaDacPorts, OnlyAVgaAnswers) {
    VideoMachine m(pc::Adapter::ega);
    m.machine.ports.out(0x3C7, 0);
    // FFh is what a port gives when no device answers it.
    EXPECT_EQ(m.machine.ports.in(0x3C9), 0xFF);
}

TEST(VideoBios, WriteStringWithOneAttributeMovesTheCursorBehindIt) {
    VideoMachine m(pc::Adapter::vga);
    const std::string text = "ABCDE";
    m.machine.mem.write_text(0x5000, 0x10, text);
    m.cpu().es = 0x5000;
    m.cpu().bp = 0x10;
    m.cpu().bx = 0x0107;  // page 1, attribute 07h
    m.cpu().cx = uint16_t(text.size());
    m.cpu().dx = 0x024E;  // row 2, column 78: wraps after two characters
    // AL = 1 means one attribute for the whole string, with the cursor moved. A and B fill columns
    // 78 and 79 of row 2, C to E take columns 0 to 2 of row 3, and the cursor ends at row 3,
    // column 3, stored as 0303h.
    m.int10(0x1301);
    const uint16_t page1 = 0x1000;
    EXPECT_EQ(m.machine.mem.read16(0xB800, page1 + (2 * 80 + 78) * 2), 0x0741);
    EXPECT_EQ(m.machine.mem.read16(0xB800, page1 + (2 * 80 + 79) * 2), 0x0742);
    EXPECT_EQ(m.machine.mem.read16(0xB800, page1 + (3 * 80 + 0) * 2), 0x0743);
    EXPECT_EQ(m.machine.mem.read16(0xB800, page1 + (3 * 80 + 2) * 2), 0x0745);
    // Each page has its own cursor word, row in the high byte and column in the low one, so page 1
    // is two bytes in.
    EXPECT_EQ(m.bda16(pc::bda::cursor_positions + 2), 0x0303);
    EXPECT_EQ(m.bda16(pc::bda::cursor_positions), 0x0000);  // page 0 untouched
    EXPECT_EQ(m.machine.mem.read16(0xB800, (2 * 80 + 78) * 2), 0x0720);
}

TEST(VideoBios, WriteStringStopsAtTheEndOfThePage) {
    VideoMachine m(pc::Adapter::vga);
    m.machine.mem.write_text(0x5000, 0, "XYZ");
    // The first cell of page 1 is given a known value, so that a string running on past page 0
    // would show up there.
    m.machine.mem.write16(0xB800, 0x1000, 0x0720);
    m.cpu().es = 0x5000;
    m.cpu().bp = 0;
    m.cpu().bx = 0x0007;
    m.cpu().cx = 3;
    // Row 24, column 79 is cell 1999, at offset 3998 or 0F9Eh. X belongs there; Y and Z have no
    // cell left and must be dropped, not written into the gap before page 1.
    m.cpu().dx = 0x184F;  // the last cell of page 0
    m.int10(0x1300);
    EXPECT_EQ(m.machine.mem.read16(0xB800, 0x0F9E), 0x0758);
    EXPECT_EQ(m.machine.mem.read16(0xB800, 0x0FA0), 0x0720);  // nothing past the page
    EXPECT_EQ(m.machine.mem.read16(0xB800, 0x1000), 0x0720);
}

TEST(VideoBios, FunctionalityAndStateOnAVga) {
    VideoMachine m(pc::Adapter::vga);
    // Mode 5Ch is registered with 100 columns and 256 colours, to show that the state table is
    // filled from the mode in use and not from a fixed list.
    m.video.add_mode({0x5C, true, 100, 75, 8, 0, 256, 0xA000, 1});
    struct Case {
        uint8_t mode;
        uint16_t colours;
    };
    for (const Case& c : {Case{0x12, 16}, Case{0x13, 256}, Case{0x07, 0}, Case{0x5C, 256}}) {
        m.int10(c.mode);
        m.cpu().es = 0x6000;
        m.cpu().di = 0x20;
        m.cpu().bx = 0;
        m.int10(0x1B00);
        EXPECT_EQ(m.cpu().al(), 0x1B);
        // The table is written at ES:DI, here 6000:0020, so the mode byte at table offset 4 is at
        // 24h. Colours are the word at 27h, which is 0 for the monochrome mode 07h.
        EXPECT_EQ(m.machine.mem.read8(0x6000, 0x24), c.mode);
        EXPECT_EQ(m.machine.mem.read16(0x6000, 0x20 + 0x27), c.colours) << int(c.mode);
    }
    // The buffer still holds the table of the last row, mode 5Ch, so the column count must be its
    // 100.
    EXPECT_EQ(m.machine.mem.read16(0x6000, 0x20 + 0x05), 100);
}

TEST(VideoBios, FunctionalityAndStateOnlyOnAVga) {
    for (pc::Adapter adapter : {pc::Adapter::ega, pc::Adapter::cga, pc::Adapter::mda}) {
        VideoMachine m(adapter);
        m.cpu().es = 0x6000;
        m.cpu().di = 0;
        m.cpu().bx = 0;
        m.int10(0x1B00);
        // AL other than 1Bh tells the caller that the function is not supported, and the buffer
        // must then stay untouched.
        EXPECT_EQ(m.cpu().al(), 0x00);
        EXPECT_EQ(m.machine.mem.read8(0x6000, 4), 0);
    }
}

TEST(MonochromeStatusPort, BitSevenMovesOnlyOnAHerculesCard) {
    struct Case {
        pc::Adapter adapter;
        bool sync_seen;
    };
    for (const Case& c : {Case{pc::Adapter::hercules, true}, Case{pc::Adapter::mda, false}}) {
        VideoMachine m(c.adapter);
        bool seen = false;
        // Nothing else runs between the polls, so the reads themselves have to bring the bit
        // round. The loop stops at the first set bit; on the plain monochrome adapter it goes
        // through all 32768 reads without seeing one.
        for (int i = 0; i < 32768 && !seen; ++i) seen = (m.machine.ports.in(0x3BA) & 0x80) != 0;
        EXPECT_EQ(seen, c.sync_seen);
    }
}

}  // namespace
