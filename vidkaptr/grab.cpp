/*
 * Saves a rectangle around the centre of a graphics screen to a file, or shows a refusal box when
 * the screen is in a text mode. In graphics the user first sizes a frame, which is hidden again
 * before the file is created. The header is then written word by word, followed by one byte per
 * pixel, row by row, with a changing tone as a sign of progress. The screen is reached through the
 * kernel's ScreenServices, the file through DOS calls on the machine's registers. A failed write
 * ends the output early, but the file is still closed.
 */
#include "vidkaptr/grab.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "pc/machine.hpp"
#include "vidkaptr/pixel.hpp"
#include "vidkaptr/speaker.hpp"

namespace vidkaptr {
namespace {

constexpr std::array<std::string_view, 11> refusal_box{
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
// The eleven lines of the box take rows 11 to 21.
constexpr uint8_t refusal_row = 11;
constexpr uint8_t refusal_column = 1;
constexpr uint8_t light_grey_on_black = 0x07;

constexpr uint16_t row_buffer_bytes = 1300;
// A row has one byte per pixel, so half width 649 needs 1299 of the 1300 bytes; 650 would need
// 1301.
constexpr int32_t widest_half = (row_buffer_bytes - 2) / 2;  // rows of 2 * 649 + 1 pixels
constexpr uint16_t marker = 255;

constexpr int32_t lowest_divisor = 500;
constexpr int32_t highest_divisor = 5000;
constexpr int32_t divisor_step = 100;

void refuse_text_mode(ScreenServices& services) {
    // If the text screen could not be saved, nothing is drawn over it.
    if (services.save_text_screen() != service_done) return;
    for (std::size_t i = 0; i < refusal_box.size(); ++i) {
        const uint8_t row = uint8_t(refusal_row + i);
        if (services.write_text_at(refusal_box[i], light_grey_on_black, row, refusal_column) != service_done)
            return;
    }
    services.wait_key();
    services.restore_text_screen();
}

// The grab file through DOS; DS is given back after every call.
class DosFile {
public:
    explicit DosFile(pc::Machine& machine) : m_(machine) {}

    bool create(pc::FarPtr path) {
        m_.cpu.set_ah(0x3C);
        m_.cpu.cx = 0;  // a normal file: readable and writable
        call(path);
        // On failure AX holds an error code instead of a handle, so the object may be used further
        // only after a true result.
        handle_ = m_.cpu.ax;
        return !m_.cpu.carry();
    }
    // True when all COUNT bytes at AT were written.
    bool write(pc::FarPtr at, uint16_t count) {
        m_.cpu.set_ah(0x40);
        m_.cpu.bx = handle_;
        m_.cpu.cx = count;
        call(at);
        // On a full disk DOS can write fewer bytes without setting carry, so the count is compared
        // too.
        return !m_.cpu.carry() && m_.cpu.ax == count;
    }
    bool write_words(std::span<const uint16_t> words) {
        // DOS reads from the machine's memory, so the words are first copied into a block there.
        StackBlock block(m_, uint16_t(words.size() * 2));
        for (std::size_t i = 0; i < words.size(); ++i)
            m_.mem.write16(block.address().segment, uint16_t(block.address().offset + 2 * i), words[i]);
        return write(block.address(), uint16_t(words.size() * 2));
    }
    void close() {
        m_.cpu.set_ah(0x3E);
        m_.cpu.bx = handle_;
        m_.interrupt(0x21);
    }

private:
    // DOS takes the buffer in DS:DX; the caller's DS is put back because other code addresses its
    // data through it.
    void call(pc::FarPtr buffer) {
        const uint16_t ds = m_.cpu.ds;
        m_.cpu.ds = buffer.segment;
        m_.cpu.dx = buffer.offset;
        m_.interrupt(0x21);
        m_.cpu.ds = ds;
    }

    pc::Machine& m_;
    uint16_t handle_ = 0;
};

// Video mode, centre, half sizes, palette and marker; false when a write fails.
bool write_header(DosFile& file, GrabKernel& kernel, uint16_t cx, uint16_t cy, uint16_t hw, uint16_t hh) {
    ScreenServices& services = kernel.services;
    for (uint16_t word : {services.get_video_mode(), cx, cy, hw, hh})
        if (!file.write_words(std::span(&word, 1))) return false;
    PaletteArrays& palette = kernel.palette;
    // The palette must be read before its count is written, since the count tells how many words
    // of each colour follow.
    read_palette(services, palette);
    if (!file.write_words(std::span(&palette.count, 1))) return false;
    // All red words come first, then all green, then all blue. For a count of 0 or above 255 the
    // count stands alone, directly followed by the marker.
    if (palette.count >= 1 && palette.count <= 255) {
        for (const auto* colour : {&palette.red, &palette.green, &palette.blue})
            if (!file.write_words(std::span(colour->data(), palette.count))) return false;
    }
    return file.write_words(std::span(&marker, 1));
}

// The rows of the rectangle, with the tone one step further at every row,
// up to the first row write that fails.
void write_rows(DosFile& file, ScreenServices& services, int32_t cx, int32_t cy, int32_t hw, int32_t hh) {
    pc::Machine& machine = services.machine();
    StackBlock row(machine, row_buffer_bytes);
    const pc::FarPtr at = row.address();
    // The centre pixel belongs to neither half: a half width of 100 gives 201 bytes per row.
    const uint16_t length = uint16_t(2 * hw + 1);
    int32_t divisor = lowest_divisor, step = divisor_step;
    for (int32_t y = cy - hh; y <= cy + hh; ++y) {
        speaker_on(machine, uint16_t(divisor));
        for (int32_t x = cx - hw; x <= cx + hw; ++x)
            machine.mem.write8(at.segment, uint16_t(at.offset + (x - (cx - hw))),
                               uint8_t(read_dot(services, uint16_t(x), uint16_t(y))));
        // This return leaves the speaker sounding; grab_graphics turns it off afterwards.
        if (!file.write(at, length)) return;
        divisor += step;
        // The direction turns only after a limit has been passed, so the divisor runs 500, 600, up
        // to 5100, then down to 400 and up again.
        if (divisor < lowest_divisor || divisor > highest_divisor) step = -step;
    }
}

void grab_graphics(GrabKernel& kernel) {
    ScreenServices& services = kernel.services;
    const uint16_t cy = uint16_t(services.get_max_y() / 2);
    const uint16_t cx = uint16_t(services.get_max_x() / 2);
    if (services.show_frame(int16_t(cx), int16_t(cy)) != service_done) return;
    services.resize_frame_width(int16_t(cx - 1));
    services.resize_frame_height(int16_t(cy - 1));
    // The frame has to be gone before the dots are read, or it would be saved as part of the
    // picture.
    if (services.hide_frame() != service_done) return;

    DosFile file(services.machine());
    if (!file.create(kernel.path)) return;
    // A row wider than the row buffer is narrowed to the buffer around the centre.
    const uint16_t hw = uint16_t(std::min<int32_t>(services.get_frame_half_width(), widest_half));
    const uint16_t hh = services.get_frame_half_height();
    // The rows make sense only behind a complete header, so a failed header write goes straight to
    // closing the file.
    if (write_header(file, kernel, cx, cy, hw, hh)) {
        write_rows(file, services, cx, cy, hw, hh);
        speaker_off(services.machine());
    }
    file.close();
}

}  // namespace

void grab_screen(GrabKernel& kernel) {
    if (kernel.services.get_mode_class() == text_class) refuse_text_mode(kernel.services);
    else grab_graphics(kernel);
}

}  // namespace vidkaptr
