#include "vidkaptr/program.hpp"

#include "pc/pc.hpp"
#include "pc/video.hpp"
#include "vidkaptr/grabber.hpp"

int vidkaptr_main(rec::Runtime& rt) {
    pc::Pc machine(rt.sv.io, rt.sv.dir.path());
    pc::Video video(machine.machine, pc::Adapter::vga);
    // The terminal shows the machine's screen: a text mode set clears it.
    video.connect_display([&rt](const pc::VideoMode& mode) {
        if (!mode.graphics) rt.sv.screen.clear_screen(0);
    });
    machine.dos.add_program("VIDKAPTR.EXE", vidkaptr::program_file());
    // Keys come from the console when the machine waits for one.
    machine.machine.set_input_feeder([&] {
        std::optional<uint16_t> key = rt.sv.keyboard.read_key();
        if (key) pc::store_key(machine.machine, *key);
        return key.has_value();
    });
    std::string tail;
    for (const std::string& arg : rt.sv.args) tail += " " + arg;
    try {
        return machine.dos.run("VIDKAPTR.EXE", tail).value_or(1);
    } catch (const pc::InputExhausted&) {
        return 1;  // the console closed while the prompt waited for Enter
    }
}
