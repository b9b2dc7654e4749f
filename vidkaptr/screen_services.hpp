// The resident kernel's screen services: a stack of saved text screens, a
// string writer and a key wait for the text modes, and for the graphics modes
// a selection frame drawn by inverting pixels, with accessors for the screen
// geometry and the frame. They work on the screen description that the pop-up
// builds, through the video and keyboard BIOS of the machine.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "pc/address.hpp"

namespace pc {
class Machine;
}

namespace vidkaptr {

// Adapter codes of the screen description.
inline constexpr uint8_t adapter_mda = 0;
inline constexpr uint8_t adapter_hercules = 1;
inline constexpr uint8_t adapter_cga = 2;
inline constexpr uint8_t adapter_ega = 3;
inline constexpr uint8_t adapter_vga = 4;

// Mode classes.
inline constexpr uint8_t text_class = 0x00;
inline constexpr uint8_t graphics_class = 0xFF;

// Results of the services that can refuse.
inline constexpr int16_t service_done = 0;
inline constexpr int16_t wrong_mode = -1;     // wrong mode class, or a Hercules card for the frame
inline constexpr int16_t does_not_fit = -2;   // value out of range, or the frame leaves the screen
inline constexpr int16_t frame_not_shown = -3;

// The screen as the pop-up finds it.
struct ScreenDescription {
    uint8_t video_mode = 0;
    uint8_t active_page = 0;
    uint16_t width = 0;   // pixels
    uint16_t height = 0;  // pixels
    uint8_t adapter = 0;
    uint8_t mode_class = text_class;
    uint8_t colour_mask = 0;
    uint16_t video_segment = 0;
    uint16_t regen_length = 0;
    uint16_t regen_start = 0;  // offset in the video segment
};

// The selection frame covers columns centre_x - half_width .. centre_x +
// half_width and rows centre_y - half_height .. centre_y + half_height.
struct SelectionFrame {
    uint16_t centre_x = 0;
    uint16_t centre_y = 0;
    uint16_t half_width = 0;
    uint16_t half_height = 0;
    uint8_t visible = 0;
    uint16_t previous_x = 0;  // the centre before the last placement
    uint16_t previous_y = 0;
    uint16_t previous_half = 0;   // the half size before the last resize
    uint16_t requested_half = 0;  // the half size the last resize asked for
};

// The pop-up's reset: centred, both half sizes width div 8, not visible.
void reset_frame(SelectionFrame& frame, const ScreenDescription& screen);

// Saved copies of the regen buffer, one after another.
struct TextScreenStack {
    static constexpr uint16_t capacity = 12000;
    std::array<uint8_t, capacity> area{};
    uint16_t pointer = 0;  // offset of the first free byte
};

// Room on the emulated stack below SS:SP for a buffer that a BIOS or DOS
// call reads or fills; the stack pointer is given back at the end of scope.
class StackBlock {
public:
    StackBlock(pc::Machine& machine, uint16_t bytes);
    ~StackBlock();
    StackBlock(const StackBlock&) = delete;
    StackBlock& operator=(const StackBlock&) = delete;
    pc::FarPtr address() const { return address_; }

private:
    pc::Machine& machine_;
    uint16_t saved_sp_;
    pc::FarPtr address_;
};

class ScreenServices {
public:
    explicit ScreenServices(pc::Machine& machine) : machine_(machine) {}

    ScreenDescription screen;  // rebuilt by the pop-up
    SelectionFrame frame;      // reset by the pop-up
    TextScreenStack saved;     // lives as long as the resident copy

    pc::Machine& machine() { return machine_; }

    // Text modes.
    int16_t save_text_screen();
    int16_t restore_text_screen();
    int16_t write_text_at(std::string_view text, uint8_t attribute, uint8_t row, uint8_t column);
    uint16_t wait_key();

    // The selection frame (graphics modes).
    int16_t show_frame(int16_t x, int16_t y);
    int16_t move_frame(int16_t x, int16_t y);
    int16_t hide_frame();
    int16_t resize_frame_width(int16_t half_width) { return resize_frame(Axis::x, half_width); }
    int16_t resize_frame_height(int16_t half_height) { return resize_frame(Axis::y, half_height); }
    int16_t xor_line(int16_t x1, int16_t y1, int16_t x2, int16_t y2);

    // Accessors.
    uint16_t get_video_mode() const { return screen.video_mode; }
    uint16_t get_max_x() const { return uint16_t(screen.width - 1); }
    uint16_t get_max_y() const { return uint16_t(screen.height - 1); }
    uint16_t get_frame_x() const { return frame.centre_x; }
    uint16_t get_frame_y() const { return frame.centre_y; }
    uint16_t get_frame_half_width() const { return frame.half_width; }
    uint16_t get_frame_half_height() const { return frame.half_height; }
    uint16_t get_frame_visible() const { return frame.visible; }
    void set_frame_visible(uint16_t flag) { frame.visible = flag != 0 ? 1 : 0; }
    uint16_t get_mode_class() const { return screen.mode_class; }
    uint16_t get_colour_mask() const { return screen.colour_mask; }

private:
    enum class Axis { x, y };
    uint16_t& half_of(Axis axis) { return axis == Axis::x ? frame.half_width : frame.half_height; }
    int16_t place_frame(int16_t x, int16_t y);
    int16_t set_frame_half(Axis axis, int16_t n);  // set_frame_half_width / _height
    int16_t resize_frame(Axis axis, int16_t n);
    void draw_frame(int32_t x, int32_t y);

    pc::Machine& machine_;
};

}  // namespace vidkaptr
