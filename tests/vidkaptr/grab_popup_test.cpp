// The whole way from the hot key to the grab file: VIDKAPTR installed on a
// PC with a VGA, a drawing program in mode 12h, Ctrl with left Shift.
#include <gtest/gtest.h>

#include "pc/dos.hpp"
#include "pc/speaker.hpp"
#include "tests/vidkaptr/screen_fixture.hpp"
#include "vidkaptr/grabber.hpp"

namespace {

using vidkaptr_test::word_at;

pc::Time after(const pc::Machine& m, uint64_t n) { return m.clock.now() + pc::ticks(n); }

TEST(GrabPopup, TheHotKeySavesTheDrawingOfTheNextProgram) {
    suite_test::TempDir dir;
    host::ScriptedConsole console;
    pc::Pc pc(console, dir.path());
    pc::Machine& m = pc.machine;
    pc::Video video(m, pc::Adapter::vga);
    pc::Speaker speaker(m.ports);
    pc.dos.add_program("VIDKAPTR.EXE", vidkaptr::program_file());

    // Enter is scheduled before the run because run returns only when the installer has ended, too
    // late to type anything for it.
    pc.keyboard.type_at(after(m, 1), '\r');
    pc.dos.run("VIDKAPTR.EXE", " ");
    ASSERT_TRUE(pc.dos.last_run_stayed_resident());

    std::vector<uint8_t> shown, after_grab;
    pc::ProgramFile drawing;
    drawing.code_bytes = 0x100;
    drawing.data_bytes = 0x100;
    // Wraps a lambda as a loadable program, so that its body can use the test's local objects by
    // reference; they all outlive the run.
    struct Drawing : pc::Program {
        std::function<int(pc::Machine&)> body;
        int run(pc::Machine& machine) override { return body(machine); }
    };
    drawing.load = [&](pc::Machine&, const pc::LoadedImage&) {
        auto program = std::make_unique<Drawing>();
        program->body = [&](pc::Machine& machine) {
            // BIOS video function 00h with mode 12h in AL: the program sets the mode itself, after
            // VIDKAPTR has become resident.
            machine.cpu.ax = 0x0012;
            machine.interrupt(0x10);
            for (uint16_t y = 0; y < 480; ++y)
                for (uint16_t x = 0; x < 640; ++x) video.write_pixel(0, x, y, uint8_t((x / 8 + y / 4) & 0x0F));
            // The key events are only scheduled here and take effect while run_for moves the
            // clock. The program must stay in run_for long enough for the pop-up to happen before
            // it returns.
            pc.keyboard.press_at(after(machine, 1), pc::scan::ctrl);
            pc.keyboard.press_at(after(machine, 1), pc::scan::left_shift);
            pc.keyboard.release_at(after(machine, 2), pc::scan::left_shift);
            pc.keyboard.release_at(after(machine, 2), pc::scan::ctrl);
            machine.run_for(pc::ticks(6));
            return 0;
        };
        return program;
    };
    pc.dos.add_program("PIKTA3.EXE", std::move(drawing));
    pc.dos.run("PIKTA3.EXE", "");

    ASSERT_TRUE(dir.exists("VIDEOXXX.AUX"));
    const std::string file = dir.read("VIDEOXXX.AUX");
    ASSERT_EQ(file.size(), 14u + 96 + 477 * 637);
    EXPECT_EQ(word_at(file, 0), 0x12);
    EXPECT_EQ(word_at(file, 2), 319);
    EXPECT_EQ(word_at(file, 4), 239);
    EXPECT_EQ(word_at(file, 10), 16);
    // The 12 header bytes and 96 palette bytes put the marker at 108 and the first pixel, that of
    // column 1 and row 1, at 110.
    EXPECT_EQ(word_at(file, 108), 255);
    EXPECT_EQ(uint8_t(file[110]), (1 / 8 + 1 / 4) & 0x0F);
    // The last pixel is column 319 + 318 = 637, row 239 + 238 = 477: 79 + 119 = 198, masked to 6.
    EXPECT_EQ(uint8_t(file.back()), (637 / 8 + 477 / 4) & 0x0F);
    // The tone divisor is loaded once for each of the 477 rows.
    EXPECT_EQ(speaker.reloads().size(), 477u);
    EXPECT_FALSE(speaker.sounding());
    // This pixel lies in the middle of the frame's top edge, so it shows whether the drawing under
    // the frame came back.
    EXPECT_EQ(video.read_pixel(0, 319, 1), (319 / 8 + 1 / 4) & 0x0F) << "the frame is gone";
}

}  // namespace
