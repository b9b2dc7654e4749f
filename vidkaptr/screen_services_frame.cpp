// The selection frame: an outline drawn by inverting pixels, so drawing it a
// second time at the same place erases it.
#include "vidkaptr/screen_services.hpp"

#include <algorithm>

#include "vidkaptr/pixel.hpp"

namespace vidkaptr {
namespace {

// Whether the span centre - half .. centre + half lies within 0 .. limit - 1.
bool fits(int32_t centre, int32_t half, int32_t limit) {
    return centre - half >= 0 && centre + half < limit;
}

}  // namespace

int16_t ScreenServices::xor_line(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    if (screen.mode_class != graphics_class) return wrong_mode;
    auto invert = [this](int32_t x, int32_t y) {
        const uint8_t value = bios_read_pixel(machine_, screen.active_page, uint16_t(x), uint16_t(y));
        bios_write_pixel(machine_, screen.active_page, uint16_t(x), uint16_t(y),
                         uint8_t(~value & screen.colour_mask));
    };
    if (x1 == x2) {
        for (int32_t y = std::max(y1, y2); y >= std::min(y1, y2); --y) invert(x1, y);
    } else if (y1 == y2) {
        for (int32_t x = std::max(x1, x2); x >= std::min(x1, x2); --x) invert(x, y1);
    } else {
        return wrong_mode;
    }
    return service_done;
}

void ScreenServices::draw_frame(int32_t x, int32_t y) {
    const int32_t hw = frame.half_width, hh = frame.half_height;
    auto line = [this](int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
        xor_line(int16_t(x1), int16_t(y1), int16_t(x2), int16_t(y2));
    };
    line(x - hw, y + hh, x + hw, y + hh);  // bottom
    line(x - hw, y - hh, x - hw, y + hh);  // left
    line(x + hw, y - hh, x - hw, y - hh);  // top
    line(x + hw, y + hh, x + hw, y - hh);  // right
}

int16_t ScreenServices::place_frame(int16_t x, int16_t y) {
    if (screen.mode_class != graphics_class || screen.adapter == adapter_hercules) return wrong_mode;
    const int32_t width = screen.width, height = screen.height;
    if (x <= 0 || x >= width || y <= 0 || y >= height || !fits(x, frame.half_width, width) ||
        !fits(y, frame.half_height, height)) {
        frame.centre_x = frame.previous_x;
        frame.centre_y = frame.previous_y;
        return does_not_fit;
    }
    frame.centre_x = uint16_t(x);
    frame.centre_y = uint16_t(y);
    return service_done;
}

int16_t ScreenServices::show_frame(int16_t x, int16_t y) {
    frame.previous_x = frame.centre_x;
    frame.previous_y = frame.centre_y;
    if (const int16_t result = place_frame(x, y); result != service_done) return result;
    frame.visible = 1;
    draw_frame(frame.centre_x, frame.centre_y);
    return service_done;
}

int16_t ScreenServices::move_frame(int16_t x, int16_t y) {
    frame.previous_x = frame.centre_x;
    frame.previous_y = frame.centre_y;
    if (x == int32_t{frame.centre_x} && y == int32_t{frame.centre_y}) return service_done;
    if (const int16_t result = place_frame(x, y); result != service_done) return result;
    if (frame.visible == 0) return frame_not_shown;
    draw_frame(frame.previous_x, frame.previous_y);
    draw_frame(frame.centre_x, frame.centre_y);
    return service_done;
}

int16_t ScreenServices::hide_frame() {
    if (screen.adapter == adapter_hercules || screen.mode_class != graphics_class) return wrong_mode;
    if (frame.visible == 0) return service_done;
    draw_frame(frame.centre_x, frame.centre_y);
    frame.visible = 0;
    return service_done;
}

int16_t ScreenServices::set_frame_half(Axis axis, int16_t n) {
    if (screen.mode_class != graphics_class) return wrong_mode;
    const int32_t limit = axis == Axis::x ? screen.width : screen.height;
    if (n <= 0 || n >= limit / 2) return does_not_fit;
    half_of(axis) = uint16_t(n);
    if (!fits(frame.centre_x, frame.half_width, screen.width) ||
        !fits(frame.centre_y, frame.half_height, screen.height))
        return does_not_fit;
    return screen.adapter == adapter_hercules ? wrong_mode : service_done;
}

int16_t ScreenServices::resize_frame(Axis axis, int16_t n) {
    uint16_t& half = half_of(axis);
    frame.previous_half = half;
    frame.requested_half = uint16_t(n);
    const int16_t result = set_frame_half(axis, n);
    if (result == does_not_fit) {
        half = frame.previous_half;
        return int16_t(frame.previous_half);
    }
    if (result == wrong_mode) return wrong_mode;
    if (frame.visible == 0) return service_done;
    half = frame.previous_half;
    draw_frame(frame.centre_x, frame.centre_y);
    half = uint16_t(n);
    draw_frame(frame.centre_x, frame.centre_y);
    return n;
}

}  // namespace vidkaptr
