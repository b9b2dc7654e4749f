// Offsets of the BIOS data area at 0040:0000 that the BIOS services keep.
#pragma once

#include <cstdint>

namespace pc::bda {

inline constexpr uint16_t segment = 0x0040;

inline constexpr uint16_t equipment = 0x0010;      // word; bits 4-5 initial video mode
inline constexpr uint16_t shift_flags = 0x0017;    // byte; see shift:: below
inline constexpr uint16_t shift_flags_2 = 0x0018;  // byte; keys held
inline constexpr uint16_t kb_head = 0x001A;        // word: offset of the next key
inline constexpr uint16_t kb_tail = 0x001C;        // word: offset of the next free slot
inline constexpr uint16_t kb_buffer = 0x001E;      // 16 words
inline constexpr uint16_t video_mode = 0x0049;     // byte
inline constexpr uint16_t columns = 0x004A;        // word
inline constexpr uint16_t regen_length = 0x004C;   // word
inline constexpr uint16_t regen_start = 0x004E;    // word
inline constexpr uint16_t cursor_positions = 0x0050;  // 8 words, one per page
inline constexpr uint16_t cursor_shape = 0x0060;   // word
inline constexpr uint16_t active_page = 0x0062;    // byte
inline constexpr uint16_t crtc_port = 0x0063;      // word
inline constexpr uint16_t timer_count = 0x006C;    // dword of ticks since midnight
inline constexpr uint16_t break_flag = 0x0071;     // byte; bit 7 after Ctrl-Break
inline constexpr uint16_t kb_buffer_start = 0x0080;  // word
inline constexpr uint16_t kb_buffer_end = 0x0082;    // word
inline constexpr uint16_t rows_minus_one = 0x0084;   // byte
inline constexpr uint16_t char_height = 0x0085;      // word
inline constexpr uint16_t ega_info = 0x0087;         // byte; non-zero with an EGA BIOS

namespace shift {
inline constexpr uint8_t right_shift = 0x01;
inline constexpr uint8_t left_shift = 0x02;
inline constexpr uint8_t ctrl = 0x04;
inline constexpr uint8_t alt = 0x08;
inline constexpr uint8_t scroll_lock = 0x10;
inline constexpr uint8_t num_lock = 0x20;
inline constexpr uint8_t caps_lock = 0x40;
inline constexpr uint8_t insert = 0x80;
}  // namespace shift

}  // namespace pc::bda
