// The program file and the binding of a loaded copy's routines in its code segment.
#include <cstring>

#include "vidkaptr/grabber.hpp"

namespace vidkaptr {

// Takes over the grab routine that main later hands to tsr_install; the vectors themselves stay
// untouched until set_hooks runs.
Grabber::Grabber(pc::Machine& machine, const pc::LoadedImage& image, GrabRoutine grab)
    : m_(machine), image_(image), grab_(std::move(grab)), services_(machine) {
    bind_routines();
}

// Ties each fixed entry to a routine that captures this object, so the Grabber must outlive every
// use of its bindings.
void Grabber::bind_routines() {
    const uint16_t cs = image_.code_segment;
    auto bind = [&](uint16_t entry, pc::Routine routine) { m_.bind({cs, entry}, std::move(routine)); };
    bind(code::timer_hook, [this](pc::Machine&) { return timer_hook(); });
    bind(code::hotkey_hook, [this](pc::Machine&) { return hotkey_hook(); });
    // The index is the hook's place in hooks and so in saved_vectors. Int 10h returns like an
    // interrupt, while int 13h and 16h keep the handler's flags, since callers read results in
    // them.
    bind(code::int10_hook, [this](pc::Machine&) { return bios_hook(2, state_.video_count, pc::Return::interrupt); });
    bind(code::int13_hook, [this](pc::Machine&) { return bios_hook(3, state_.disk_count, pc::Return::far_keep_flags); });
    bind(code::int16_hook,
         [this](pc::Machine&) { return bios_hook(4, state_.keyboard_count, pc::Return::far_keep_flags); });
    bind(code::idle_hook, [this](pc::Machine&) { return idle_hook(); });
    bind(code::int21_hook, [this](pc::Machine&) { return int21_hook(); });
    bind(code::multiplex_hook, [this](pc::Machine&) { return multiplex_hook(); });
    // Answer "fail" for the DOS call that met the critical error.
    bind(code::critical_error_handler, [](pc::Machine& m) {
        m.cpu.set_al(3);
        return pc::Return::interrupt;
    });
    bind(code::ignore_break, [](pc::Machine&) { return pc::Return::interrupt; });
}

pc::ProgramFile program_file(GrabRoutine grab) {
    pc::ProgramFile file;
    // Only the bytes through the banner's terminator are stored: 100h + 46 = 12Eh. The state
    // buffer at 140h lies in the larger code_bytes area.
    file.code.assign(code::banner + sizeof banner_text, 0);
    std::memcpy(file.code.data() + code::banner, banner_text, sizeof banner_text);
    file.code_bytes = code::size;
    file.data_bytes = data::size;
    file.load = [grab](pc::Machine& m, const pc::LoadedImage& image) {
        return std::make_unique<Grabber>(m, image, grab);
    };
    return file;
}

}  // namespace vidkaptr
