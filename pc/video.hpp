// The video adapter of the emulated PC and its BIOS (int 10h), for the
// adapter a scenario chooses.
//
// Functions: 00h set mode (the adapter's modes and those added with
// add_mode), 0Ch write a pixel (AL bit 7 XORs in modes of fewer than 256
// colours), 0Dh read a pixel, 10h palette (EGA: 00h set a palette register;
// VGA also 07h read a palette register, 10h/15h set/read a DAC register, 13h
// select the colour paging mode or page, 1Ah read the colour page state),
// 13h write string (text modes: characters, or character and attribute
// pairs, with CR, LF, BS and BEL as on a teletype, wrapping at the line end
// and stopping at the end of the page), 1Bh functionality and state
// information (VGA only: AL = 1Bh and 64 bytes at ES:DI). Other functions
// return unchanged.
//
// A mode set records the mode, columns, regen length and start, cursor
// positions and shape, active page and CRT controller port in the BIOS data
// area, blanks the text pages, clears the pixels, reloads the default
// palette and tells the connected display. Only the EGA and VGA BIOS keep
// the rows (0084h), the character height (0085h) and the EGA information
// byte (0087h); with the other adapters these bytes stay 0. Attaching sets
// bits 4-5 of the equipment list (3 monochrome, 2 colour 80 x 25) and the
// initial mode (07h or 03h).
//
// Ports: the VGA DAC (3C7h-3C9h, VGA only), the monochrome status port 3BAh
// (MDA and Hercules: bit 7 is the Hercules vertical sync, changing every 64
// reads; always clear on an MDA).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "pc/address.hpp"
#include "pc/vga_palette.hpp"
#include "pc/video_modes.hpp"

namespace pc {

class Machine;

class Video {
public:
    Video(Machine& machine, Adapter adapter);
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;

    Adapter adapter() const { return adapter_; }
    // An extra mode of this adapter (an extended mode of a super VGA).
    void add_mode(const VideoMode& mode) { extra_modes_.push_back(mode); }
    // The display the adapter drives (a terminal for the vidkaptr program):
    // told of every mode set from now on, since a mode set blanks the screen.
    void connect_display(std::function<void(const VideoMode&)> mode_set) { display_ = std::move(mode_set); }

    // The BIOS services as int 10h runs them.
    bool set_mode(uint8_t number);
    uint8_t read_pixel(uint8_t page, uint16_t x, uint16_t y) const;
    void write_pixel(uint8_t page, uint16_t x, uint16_t y, uint8_t colour);

    // The adapter's state, for scenarios and checks.
    const VideoMode& mode() const { return mode_; }
    VgaPalette& palette() { return palette_; }
    FarPtr bios_entry() const { return entry_; }

private:
    void service();
    void palette_service();
    void write_string();
    void functionality_state();
    void record_mode_in_bios_data();
    bool has_pixel(uint8_t page, uint16_t x, uint16_t y) const;
    std::size_t pixel_index(uint8_t page, uint16_t x, uint16_t y) const;
    void attach_status_port();
    const VideoMode* find_mode(uint8_t number) const;

    Machine& m_;
    Adapter adapter_;
    std::vector<VideoMode> extra_modes_;
    VideoMode mode_{};
    std::vector<uint8_t> pixels_;  // graphics modes: one byte per pixel, page after page
    VgaPalette palette_;
    uint32_t status_reads_ = 0;
    FarPtr entry_{};
    std::function<void(const VideoMode&)> display_;
};

}  // namespace pc
