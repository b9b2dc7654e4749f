// Grabs that save nothing or stop early: the text-mode refusal box, screens
// the frame cannot be shown on, a grab file that cannot be opened, a full disk.
#include <gtest/gtest.h>

#include "pc/bios_data.hpp"
#include "tests/vidkaptr/screen_fixture.hpp"

namespace {

using vidkaptr_test::ScreenScenario;

// Eleven rows of 47 characters, compared cell by cell. A change to the message, its spacing or its
// border must be made here too.
const char* const refusal_box[] = {
    "+++++++++++++++++++++++++++++++++++++++++++++++",
    "+                                             +",
    "+                                             +",
    "+                                             +",
    "+          VIDOKAPTOR MOZHETE POKRETATI       +",
    "+              SAMO U JEDNOM  OD              +",
    "+              GRAFICHKIH MODOVA              +",
    "+                                             +",
    "+                                             +",
    "+                                             +",
    "+++++++++++++++++++++++++++++++++++++++++++++++",
};

TEST(GrabTextMode, ShowsTheRefusalBoxUntilAKeyAndRestoresTheScreen) {
    ScreenScenario s(pc::Adapter::vga, 0x03);
    pc::Machine& m = s.pc.machine;
    // Fills all 80 * 25 cells with the letters A to Z in attribute 1Eh. The box uses attribute
    // 07h, so a cell that was not drawn, or not put back afterwards, differs in its attribute
    // whatever its character is.
    for (uint16_t cell = 0; cell < 2000; ++cell) m.mem.write16(0xB800, uint16_t(2 * cell), uint16_t(0x1E41 + cell % 26));
    const std::vector<uint8_t> before = s.text_cells();
    std::vector<uint8_t> during;
    // Both the snapshot and the key must be scheduled before the grab, which does not return until
    // the key arrives. The snapshot at tick 2 precedes the key at tick 3, so it catches the box
    // while it is still shown.
    m.clock.schedule(m.clock.now() + pc::ticks(2), [&] { during = s.text_cells(); });
    s.pc.keyboard.press_at(m.clock.now() + pc::ticks(3), pc::scan::space);
    s.pc.keyboard.release_at(m.clock.now() + pc::ticks(4), pc::scan::space);
    s.grab();

    ASSERT_EQ(during.size(), before.size());
    for (int row = 0; row < 25; ++row) {
        for (int column = 0; column < 80; ++column) {
            // A cell takes two bytes, the character first and then its attribute. The box's top
            // left corner, row 11 and column 1, is at (880 + 1) * 2 = 1762.
            const std::size_t at = std::size_t(row * 80 + column) * 2;
            const bool in_box = row >= 11 && row <= 21 && column >= 1 && column <= 47;
            if (in_box) {
                ASSERT_EQ(during[at], uint8_t(refusal_box[row - 11][column - 1])) << row << "," << column;
                ASSERT_EQ(during[at + 1], 0x07);
            } else {
                ASSERT_EQ(during[at], before[at]) << row << "," << column;
                ASSERT_EQ(during[at + 1], before[at + 1]);
            }
        }
    }
    EXPECT_EQ(s.text_cells(), before);
    EXPECT_EQ(s.services.saved.pointer, 0);
    // The BIOS keyboard buffer is empty when head and tail are equal, so the key that dismissed
    // the box does not reach the interrupted program.
    EXPECT_EQ(m.mem.read16(pc::bda::segment, pc::bda::kb_head), m.mem.read16(pc::bda::segment, pc::bda::kb_tail))
        << "the key was consumed";
    EXPECT_FALSE(s.has_grab_file());
    EXPECT_TRUE(s.speaker.reloads().empty());
}

// A screen or disk condition under which a grab must leave no file. The setup runs after the
// screen is built and before it is painted, and as a plain function pointer it takes only lambdas
// without captures.
struct NothingSavedCase {
    const char* name;
    pc::Adapter adapter;
    uint8_t mode;
    void (*setup)(ScreenScenario&);
};

class GrabSavesNothing : public ::testing::TestWithParam<NothingSavedCase> {};

TEST_P(GrabSavesNothing, NoFileNoToneScreenUntouched) {
    const NothingSavedCase& c = GetParam();
    ScreenScenario s(c.adapter, c.mode);
    c.setup(s);
    // Painting is skipped when the emulated adapter is in a text mode, as in the Hercules case,
    // where only the screen description is changed to graphics. The pattern uses just colours 0
    // and 1, which fit every colour depth.
    if (s.video.mode().graphics) s.paint([](int32_t x, int32_t y) { return uint8_t((x ^ y) & 1); });
    const std::vector<uint8_t> before = s.pixels();
    s.grab();
    EXPECT_FALSE(s.has_grab_file());
    EXPECT_TRUE(s.speaker.tones().empty());
    EXPECT_EQ(s.pixels(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GrabSavesNothing,
    ::testing::Values(
        NothingSavedCase{"hercules_graphics", pc::Adapter::hercules, 0x07,
                         [](ScreenScenario& s) {
                             // The BIOS mode 07h is described as text, so the description is
                             // rewritten by hand. The frame has to be reset after width and height
                             // are set, since it is derived from them.
                             s.services.screen.mode_class = vidkaptr::graphics_class;
                             s.services.screen.width = 720;
                             s.services.screen.height = 348;
                             vidkaptr::reset_frame(s.services.frame, s.services.screen);
                         }},
        // The CGA BIOS keeps no row count or character height: the height is 0.
        NothingSavedCase{"cga_height_0", pc::Adapter::cga, 0x04, [](ScreenScenario&) {}},
        NothingSavedCase{"missing_directory", pc::Adapter::vga, 0x12,
                         [](ScreenScenario& s) {
                             // The path is replaced in the emulated memory where the grab reads
                             // it. The directory does not exist, so the file cannot be created.
                             s.pc.machine.mem.write_text(ScreenScenario::path_address.segment,
                                                         ScreenScenario::path_address.offset,
                                                         "C:\\NOSUCH\\VIDEOXXX.AUX");
                         }},
        NothingSavedCase{"drive_not_ready", pc::Adapter::vga, 0x12,
                         [](ScreenScenario& s) { s.pc.dos.set_drive_not_ready(true); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GrabDiskFull, TheFileKeepsWhatWasWrittenAndTheToneStops) {
    struct Case {
        uint64_t free_bytes;
        std::size_t reloads;  // rows begun
    };
    // The header, palette and marker take 110 bytes before the first row, and each row takes 637.
    const std::size_t head = 14 + 96, row = 637;
    // The tone steps before a row is written, so a row that fails still counts. With 110 + 6370 +
    // 100 bytes free, ten rows fit and the eleventh breaks off after 100 bytes: 11 reloads. With
    // exactly 110 free, the first row is begun and stores nothing: 1 reload. One byte fewer cuts
    // the marker, and no row is begun.
    for (const Case& c : {Case{5, 0}, Case{head - 1, 0}, Case{head + 10 * row + 100, 11}, Case{head, 1}}) {
        ScreenScenario s(pc::Adapter::vga, 0x12);
        s.pc.dos.set_free_bytes(c.free_bytes);
        s.grab();
        // What fitted is neither deleted nor rounded down to whole rows.
        EXPECT_EQ(s.grab_file().size(), c.free_bytes);
        EXPECT_EQ(s.speaker.reloads().size(), c.reloads) << c.free_bytes;
        EXPECT_FALSE(s.speaker.sounding());
    }
}

}  // namespace
