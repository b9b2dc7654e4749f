// One loaded copy of VIDKAPTR: the front end, the installer and removal,
// and the resident kernel (interrupt hooks, busy test, pop-up) whose state
// lives with the copy, as it lives in the resident code segment.
//
// The routines the vectors point at are bound in the copy's code segment at
// fixed entries, so "is this vector ours" compares real addresses; the code
// segment also holds the resident banner (its first word complemented once
// the installer has run) and the state buffer of the video BIOS.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "pc/machine.hpp"
#include "pc/program.hpp"
#include "vidkaptr/grab.hpp"
#include "vidkaptr/palette.hpp"
#include "vidkaptr/screen_services.hpp"

namespace vidkaptr {

using GrabRoutine = std::function<void(GrabKernel&)>;

// Layout of the code segment.
namespace code {
inline constexpr uint16_t timer_hook = 0x0010;
inline constexpr uint16_t hotkey_hook = 0x0014;
inline constexpr uint16_t int10_hook = 0x0018;
inline constexpr uint16_t int13_hook = 0x001C;
inline constexpr uint16_t int16_hook = 0x0020;
inline constexpr uint16_t idle_hook = 0x0024;
inline constexpr uint16_t int21_hook = 0x0028;
inline constexpr uint16_t multiplex_hook = 0x002C;
inline constexpr uint16_t critical_error_handler = 0x0030;
inline constexpr uint16_t ignore_break = 0x0034;
inline constexpr uint16_t removal_return_point = 0x0038;
inline constexpr uint16_t banner = 0x0100;        // 45 characters and a terminator
inline constexpr uint16_t signature_length = 20;
inline constexpr uint16_t state_buffer = 0x0140;  // 64 bytes for video service 1Bh
inline constexpr uint16_t client_save = 0x0180;   // SS, SP, DS, ES of the removal client
inline constexpr uint16_t size = 0x2000;
}  // namespace code

// Layout of the data segment (static data; the heap starts at its end).
namespace data {
inline constexpr uint16_t grab_path = 0x0000;     // 40 bytes
inline constexpr uint16_t grab_path_size = 40;
inline constexpr uint16_t console_buffer = 0x0040;  // text on its way to DOS
inline constexpr uint16_t console_buffer_size = 0x0100;
inline constexpr uint16_t directory_buffer = 0x0140;  // 64 bytes for DOS function 47h
inline constexpr uint16_t size = 0x4000;
}  // namespace data

inline constexpr char banner_text[] = "TSR for TIFF grabing into the WP for DOS - ZW";
inline constexpr uint8_t multiplex_number = 0xC4;
inline constexpr uint16_t hotkey_mask = 6;
inline constexpr uint16_t resident_stack_paragraphs = 594;

// The eight hooked vectors in hook order, with the entry of the grabber's own handler.
struct Hook {
    uint8_t vector;
    uint16_t entry;
};
inline constexpr std::array<Hook, 8> hooks{{
    {0x08, code::timer_hook}, {0x09, code::hotkey_hook}, {0x10, code::int10_hook}, {0x13, code::int13_hook},
    {0x16, code::int16_hook}, {0x28, code::idle_hook}, {0x21, code::int21_hook}, {0x2F, code::multiplex_hook},
}};

// The variables kept with the resident code.
struct ResidentState {
    uint16_t dos_version = 0;
    pc::FarPtr busy_flag{};
    pc::FarPtr critical_error_flag{};
    pc::FarPtr program_dta{};
    std::array<pc::FarPtr, 8> saved_vectors{};
    GrabRoutine grab;
    uint16_t hotkey_mask = 0;
    uint16_t stack_paragraphs = 0;
    uint16_t stack_base = 0;
    uint16_t data_segment = 0;
    uint16_t stack_segment = 0;
    uint16_t psp = 0;
    uint8_t hotkey_request = 0;
    uint8_t popup_count = 0;
    uint8_t disabled = 0;
    uint8_t in_multiplex = 0;
    uint8_t in_timer = 0;
    uint8_t in_idle = 0;
    uint8_t video_count = 0;
    uint8_t disk_count = 0;
    uint8_t keyboard_count = 0;
    pc::FarPtr caller_terminate{};
    uint16_t caller_psp = 0;
    pc::FarPtr caller_stack{};
};

// Results of tsr_install.
inline constexpr int16_t dos_too_old = 1;
inline constexpr int16_t no_stack_memory = 2;
inline constexpr int16_t already_installed = 3;

class Grabber : public pc::Program {
public:
    Grabber(pc::Machine& machine, const pc::LoadedImage& image, GrabRoutine grab);

    int run(pc::Machine& machine) override;  // main

    // Front end.
    void show_install_prompt();
    void edit_field(uint8_t column, uint8_t row, std::string& text, uint16_t length);
    int16_t tsr_install(GrabRoutine grab, uint16_t mask, uint16_t stack_paragraphs,
                        void (Grabber::*prompt)());
    int16_t tsr_remove();

    // Resident kernel.
    uint16_t system_busy();
    void popup();
    uint8_t read_video_state();
    uint8_t detect_adapter();

    const ResidentState& state() const { return state_; }

private:
    void bind_routines();
    std::vector<std::string> arguments() const;

    // Console through DOS; "\n" goes out as CR LF.
    void put_text(const std::string& text);
    uint8_t read_key_no_echo();
    void clear_screen();
    bool current_directory(std::string& dir);

    bool signature_found();
    bool reserve_resident_stack();
    void set_hooks();
    void set_vector_through_dos(uint8_t vector, pc::FarPtr at);  // DS changes

    pc::Return timer_hook();
    pc::Return hotkey_hook();
    pc::Return bios_hook(uint8_t hook_index, uint8_t& counter, pc::Return how);
    pc::Return idle_hook();
    pc::Return int21_hook();
    pc::Return multiplex_hook();
    void tsr_remove_resident();
    bool vector_is_ours(std::size_t hook_index) const;

    void build_screen_description();
    uint8_t unlisted_mode_colour_mask(uint8_t adapter);
    pc::FarPtr resident_stack_top() const;

    uint8_t dos_byte(pc::FarPtr at) const { return m_.mem.read8(at.segment, at.offset); }

    pc::Machine& m_;
    pc::LoadedImage image_;
    GrabRoutine grab_;           // what main hands to tsr_install
    ResidentState state_;
    ScreenServices services_;
    PaletteArrays palette_;
    uint16_t heap_break_ = data::size;
};

// The program file VIDKAPTR.EXE; GRAB is the grab routine its main installs.
pc::ProgramFile program_file(GrabRoutine grab = grab_screen);

}  // namespace vidkaptr
