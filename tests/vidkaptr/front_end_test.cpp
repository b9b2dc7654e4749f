// The front end and the installer on the emulated PC: console bytes, the
// directory checks, the refusals, and what an install leaves in memory.
#include <gtest/gtest.h>

#include "pc/bios_data.hpp"
#include "pc/dos.hpp"
#include "tests/vidkaptr/grabber_fixture.hpp"

namespace vidkaptr_test {
namespace {

// Starts with two line ends. A refusal starts with one, so the directory cases cut the first off
// with substr(2) and compare only what follows it.
const std::string prompt =
    "\r\n\r\nWhen the colour illustration is finished it can be saved\r\n"
    "by pressing: Ctrl+left_shift\r\n\r\n\r\nPress ENTER to continue\r\n";

TEST(FrontEnd, InstallWritesThePromptWaitsForEnterAndStaysResident) {
    GrabberPc g;
    const pc::FarPtr dos_vector = g.m.vector(0x21);
    pc::store_key(g.m, 0x0D00);  // an extended key whose second code is 13 does not end the wait
    pc::store_key(g.m, 0x1E61);  // 'a'
    std::optional<int> code = g.install();
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(*code, 0);
    EXPECT_TRUE(g.pc.dos.last_run_stayed_resident());
    EXPECT_EQ(g.console.out, prompt);
    EXPECT_EQ(g.console.err, "");
    EXPECT_NE(g.m.vector(0x21), dos_vector);
    EXPECT_EQ(g.m.vector(0x21), g.own(vidkaptr::code::int21_hook));
    // Every key was read: only the Enter typed after them ended the wait.
    EXPECT_EQ(g.m.mem.read16(pc::bda::segment, pc::bda::kb_head), g.m.mem.read16(pc::bda::segment, pc::bda::kb_tail));
    // The Enter is typed one tick after the start, so an earlier finish would mean that one of the
    // two stored keys had ended the wait.
    EXPECT_GE(g.m.clock.now(), pc::ticks(1));
}

TEST(FrontEnd, AHotKeyWhileThePromptWaitsAlreadyPopsUp) {
    GrabberPc g;
    const pc::Time start = g.m.clock.now();
    // A quarter of a tick in, the hot key falls before the Enter, so the program has not yet gone
    // resident when it pops up.
    g.hot_key_at(start + pc::ticks(1) / 4);  // Enter follows a tick after the start
    g.install();
    ASSERT_TRUE(g.pc.dos.last_run_stayed_resident());
    ASSERT_EQ(g.grabs.size(), 1u);
    const GrabSeen& s = g.grabs[0];
    EXPECT_LT(s.at, start + pc::ticks(1));
    EXPECT_EQ(s.busy_flag, 1) << "from DOS's idle call";
    // The program segment prefix is 256 bytes, 10h paragraphs, and stands right before the code
    // segment.
    EXPECT_EQ(s.psp, uint16_t(g.resident_cs - 0x10));
    // Offset 80h of the prefix is the transfer area DOS gives a program at its start.
    EXPECT_EQ(s.dta, (pc::FarPtr{s.psp, 0x80}));
    EXPECT_EQ(s.path, "C:\\VIDEOXXX.AUX");
}

TEST(FrontEnd, ClearsTheScreenBeforeThePrompt) {
    GrabberPc g;
    // B800:0000 is the character byte of the top left cell in colour text mode.
    g.m.mem.write8(0xB800, 0, 'Q');
    g.install();
    EXPECT_EQ(g.m.mem.read8(0xB800, 0), ' ');
}

struct DirectoryCase {
    const char* name;
    std::string dir;  // DOS current directory without "C:\"
    std::string out_after_blank_line;
    std::string grab_path;  // "" when nothing is installed
};

class Directory : public ::testing::TestWithParam<DirectoryCase> {};

// The install is judged by its console text first. Then either nothing may be left behind, or a
// hot key must produce a grab whose path shows how the directory and the file name were joined.
TEST_P(Directory, DecidesTheGrabFilePathOrRefuses) {
    const DirectoryCase& c = GetParam();
    GrabberPc g;
    g.pc.dos.set_current_directory(c.dir);
    g.install();
    EXPECT_EQ(g.console.out, "\r\n" + c.out_after_blank_line);
    if (c.grab_path.empty()) {
        EXPECT_FALSE(g.pc.dos.last_run_stayed_resident());
        // The multiplex vector still points into DOS's own segment, so the refused run left no
        // hook there.
        EXPECT_EQ(g.m.vector(0x2F).segment, pc::Dos::kernel_segment);
        return;
    }
    ASSERT_TRUE(g.pc.dos.last_run_stayed_resident());
    g.hot_key_at(after(g.m, 1));
    g.m.run_for(pc::ticks(3));
    ASSERT_EQ(g.grabs.size(), 1u);
    EXPECT_EQ(g.grabs[0].path, c.grab_path);
}

const std::string d22 = "ABCDEFGH\\IJKLMNOP\\QRST";  // "C:\" + 22 = 25 characters

INSTANTIATE_TEST_SUITE_P(
    Cases, Directory,
    ::testing::Values(
        DirectoryCase{"Root", "", prompt.substr(2), "C:\\VIDEOXXX.AUX"},
        DirectoryCase{"Sub", "GALEB", prompt.substr(2), "C:\\GALEB\\VIDEOXXX.AUX"},
        DirectoryCase{"TwentyFive", d22, prompt.substr(2), "C:\\" + d22 + "\\VIDEOXXX.AUX"},
        DirectoryCase{"TwentySix", d22 + "U", "Greshka na pochetku, Ne stane cijelo ime s direktorijem.\r\n", ""},
        DirectoryCase{"ThirtyEight", d22 + "UVWXYZ\\ABCDEF", "Greshka na pochetku, Ne stane cijelo ime s direktorijem.\r\n", ""},
        DirectoryCase{"ThirtyNine", d22 + "UVWXYZ\\ABCDEFG",
                      "Greshka na pochetku, kod oredijvanja tekucheg direktorija.\r\n", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FrontEnd, ADirectoryDosCannotGiveIsTheFirstMessage) {
    GrabberPc g;
    g.pc.dos.set_current_drive(3);  // D:, not a drive of this PC
    g.install();
    EXPECT_EQ(g.console.out, "\r\nGreshka na pochetku, kod oredijvanja tekucheg direktorija.\r\n");
}

TEST(FrontEnd, DosOlderThan310IsRefusedWithNumberOne) {
    // The minor number is compared as 10 for 3.1, so 3.9 is too old. 2.11 is refused although its
    // minor number is above 10, so the major number counts first.
    for (auto [major, minor, refused] : {std::tuple{3, 0, true}, {3, 9, true}, {3, 10, false}, {2, 11, true}}) {
        GrabberPc g;
        g.pc.dos.set_version(uint8_t(major), uint8_t(minor));
        g.install();
        EXPECT_EQ(g.pc.dos.last_run_stayed_resident(), !refused) << major << "." << minor;
        if (refused) {
            EXPECT_EQ(g.console.out, "\r\nDoshlo je do greshke broj: 1  -  Verzija MSDOSa pre niska (<3.1).\r\n");
        }
    }
}

TEST(FrontEnd, TooLittleMemoryForTheResidentStackIsNumberTwoAndChangesNoVector) {
    GrabberPc g;
    // Leave a block that holds the program but not 9504 more bytes of its data segment.
    const uint16_t program = 0x10 + vidkaptr::code::size / 16 + vidkaptr::data::size / 16;
    // The 100h paragraphs left beyond the program are 4096 bytes, enough to load it but short of
    // the 9504 for the stack.
    g.pc.dos.allocate_for_root(uint16_t(g.pc.dos.largest_free_block() - program - 0x100 - 2));
    std::array<pc::FarPtr, 256> before;
    for (int n = 0; n < 256; ++n) before[n] = g.m.vector(uint8_t(n));
    g.install();
    EXPECT_EQ(g.console.out, "\r\nDoshlo je do greshke broj: 2  -  Nema dovoljno memorije \r\nza rezidentni heap&stack.\r\n");
    EXPECT_FALSE(g.pc.dos.last_run_stayed_resident());
    for (int n = 0; n < 256; ++n) EXPECT_EQ(g.m.vector(uint8_t(n)), before[n]) << n;
}

TEST(FrontEnd, ASecondInstallFindsTheResidentSignatureAndLeavesTheCopyAsItWas) {
    GrabberPc g;
    g.install();
    const pc::FarPtr multiplex = g.m.vector(0x2F);
    const uint16_t free_before = g.pc.dos.largest_free_block();
    // Drops the first install's prompt, so that the comparison below sees the second run's text
    // alone.
    g.console.out.clear();
    g.install();
    EXPECT_EQ(g.console.out, "\r\nDoshlo je do greshke broj: 3  -  TSR je vech instaliran.\r\n");
    EXPECT_FALSE(g.pc.dos.last_run_stayed_resident());
    EXPECT_EQ(g.m.vector(0x2F), multiplex);
    // The refused run gave back all the memory it had been loaded into.
    EXPECT_EQ(g.pc.dos.largest_free_block(), free_before);
    g.hot_key_at(after(g.m, 1));
    g.m.run_for(pc::ticks(3));
    // Exactly one grab: the first copy still answers the hot key, and no second copy answers it
    // too.
    EXPECT_EQ(g.grabs.size(), 1u);
}

TEST(FrontEnd, AnImageOfTheProgramFileInMemoryIsNoInstalledCopy) {
    GrabberPc g;
    // The plain banner, as a disk cache would hold it, below the load address and above A000h.
    const uint16_t cache = g.pc.dos.allocate_for_root(0x40);
    for (uint16_t seg : {cache, uint16_t(0xC000)}) g.m.mem.write_text(seg, vidkaptr::code::banner, vidkaptr::banner_text);
    g.install();
    EXPECT_TRUE(g.pc.dos.last_run_stayed_resident());
    EXPECT_EQ(g.console.out, prompt);
}

TEST(FrontEnd, TheSearchReachesTheTopOfMemoryAndWrapsToLowMemory) {
    // A complemented banner straddling the 1 MiB wrap (segment FFFFh) is found.
    GrabberPc g;
    // The first two characters inverted are what sets the signature of a resident copy apart from
    // the plain banner of the test above.
    std::string complemented = vidkaptr::banner_text;
    complemented[0] = char(~complemented[0]);
    complemented[1] = char(~complemented[1]);
    // What passes the wrap lands at address 0, over the lowest interrupt vectors; 20 bytes can
    // touch five of them at most, and a longer text would destroy more.
    g.m.mem.write_text(0xFFFF, vidkaptr::code::banner, complemented.substr(0, 20));
    g.install();
    EXPECT_EQ(g.console.out, "\r\nDoshlo je do greshke broj: 3  -  TSR je vech instaliran.\r\n");
}

// The tail is passed as DOS hands it over, with its leading space. With no copy resident, the
// removal prints nothing, not even the line end that opens a refusal.
TEST(FrontEnd, OnlyDashCapitalDAloneRemoves) {
    struct Case {
        std::string tail;
        bool installs;
    };
    for (const Case& c : {Case{" -D", false}, Case{" -d", true}, Case{" -D X", true}, Case{" ", true}, Case{"", true}}) {
        GrabberPc g;
        g.install(c.tail);
        EXPECT_EQ(g.pc.dos.last_run_stayed_resident(), c.installs) << c.tail;
        EXPECT_EQ(g.console.out, c.installs ? prompt : "") << c.tail;
    }
}

TEST(FrontEnd, TheResidentPartKeepsPrefixToResidentStackAndFreesTheEnvironment) {
    GrabberPc g;
    // Taken before the load. The resident part and the environment are later subtracted from it,
    // each with the one paragraph of its memory control block.
    const uint16_t free_before = g.pc.dos.largest_free_block();
    g.install();
    const uint16_t psp = uint16_t(g.resident_cs - 0x10);
    // The control block lies one paragraph below its block: the word at offset 3 is the size in
    // paragraphs, the one at offset 1 the owner, 0 for a free block.
    const uint16_t kept = g.m.mem.read16(uint16_t(psp - 1), 3);
    const uint16_t data_segment = uint16_t(psp + 0x10 + vidkaptr::code::size / 16);
    // The data segment is rounded up to whole paragraphs, the prefix and code are added, and 594
    // paragraphs, 9504 bytes, hold the resident stack.
    EXPECT_EQ(kept, (vidkaptr::data::size + 15) / 16 + (data_segment - psp) + 594);
    const uint16_t env = g.m.mem.read16(psp, pc::psp::environment);
    EXPECT_EQ(g.m.mem.read16(uint16_t(env - 1), 1), 0) << "environment block freed";
    // What is left above the resident part is free; the environment is a hole below the prefix.
    EXPECT_EQ(g.pc.dos.largest_free_block(), free_before - kept - 1 - g.m.mem.read16(uint16_t(env - 1), 3) - 1);
}

TEST(FrontEnd, EditFieldTakesLettersDigitsBackslashAndFullStopUpperCased) {
    struct Case {
        std::vector<uint16_t> keys;  // BIOS key words
        std::string text;
        uint16_t length;
        std::string result;
    };
    const uint16_t enter = 0x1C0D, back = 0x0E08, alt_a = 0x1E00;
    // The length is the field's limit. In "XY" one backspace leaves X, 'a' fills the second place
    // and the backslash is dropped; in "ABC" the 'q' fills the third, so '.' and 'z' are lost. The
    // colon and Alt+A, whose character code is 0, are ignored, and backspaces on an empty field do
    // nothing.
    for (const Case& c : {Case{{enter}, "AB", 2, "AB"}, Case{{back, back, 'c', ':', enter}, "XY", 2, "C"},
                          Case{{back, 'a', '\\', enter}, "XY", 2, "XA"}, Case{{back, 'q', '.', 'z', enter}, "ABC", 3, "ABQ"},
                          Case{{back, alt_a, 'b', enter}, "MN", 2, "MB"}, Case{{back, back, back, '.', enter}, "Z", 1, "."}}) {
        GrabberPc g;
        std::string text = c.text;
        g.add_program("EDIT.EXE", [&](pc::Machine& m) {
            // The keys wait in the BIOS buffer before the edit starts. Each case must end in
            // Enter, which ends the edit, and stay within the 15 keys the buffer holds.
            for (uint16_t k : c.keys) pc::store_key(m, k);
            auto grabber = vidkaptr::program_file().load(m, {0x3000, 0x3010, 0x3210, 0x1000});
            static_cast<vidkaptr::Grabber&>(*grabber).edit_field(5, 2, text, c.length);
            return 0;
        });
        g.pc.dos.run("EDIT.EXE", "");
        EXPECT_EQ(text, c.result) << c.text;
        // Column 5 of row 2, two bytes a cell: (2 * 80 + 5) * 2 = 330 is the field's first
        // character on the screen.
        EXPECT_EQ(g.m.mem.read8(0xB800, uint16_t((2 * 80 + 5) * 2)), c.result.empty() ? ' ' : c.result[0]);
    }
}

}  // namespace
}  // namespace vidkaptr_test
