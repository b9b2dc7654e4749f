// A PC with the video adapter a scenario chooses, its speaker and the
// kernel's screen services on the description of the mode set, as the
// pop-up would build it. The stack lies in free memory below the video area.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/console_io.hpp"
#include "pc/pc.hpp"
#include "pc/speaker.hpp"
#include "pc/video.hpp"
#include "tests/support/test_support.hpp"
#include "vidkaptr/grab.hpp"
#include "vidkaptr/screen_services.hpp"

namespace vidkaptr_test {

class ScreenScenario {
public:
    ScreenScenario(pc::Adapter adapter, uint8_t mode, const std::vector<pc::VideoMode>& extra_modes = {});

    // The screen description of the current mode, read from the BIOS data area.
    void describe();
    // Every pixel of page 0 set to VALUE(x, y).
    void paint(const std::function<uint8_t(int32_t, int32_t)>& value);
    // Pixels of page 0, row by row.
    std::vector<uint8_t> pixels() const;
    // The text cells (character, attribute) of page 0.
    std::vector<uint8_t> text_cells() const;

    // The grab routine with the grab file in the scenario's directory.
    void grab();
    bool has_grab_file() const { return dir.exists("VIDEOXXX.AUX"); }
    std::string grab_file() const { return dir.read("VIDEOXXX.AUX"); }

    suite_test::TempDir dir;
    host::ScriptedConsole console;
    pc::Pc pc;
    pc::Video video;
    pc::Speaker speaker;
    vidkaptr::ScreenServices services;
    vidkaptr::PaletteArrays palette;

    static constexpr pc::FarPtr path_address{0x7000, 0x0000};
};

// The 16-bit little-endian word at byte OFFSET of BYTES.
uint16_t word_at(const std::string& bytes, std::size_t offset);

}  // namespace vidkaptr_test
