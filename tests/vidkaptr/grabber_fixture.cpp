/*
 * Runs VIDKAPTR on an emulated PC with a recorder in place of its grab routine. The constructor
 * puts the program on the drive; install runs it and notes the segment of the resident copy, which
 * own needs for its addresses. Each pop-up then appends the DOS and CPU state it finds to grabs
 * before it calls during_grab, so that hook may change the state without spoiling the record. Test
 * programs are lambdas wrapped as DOS programs and may stay resident.
 */
#include "tests/vidkaptr/grabber_fixture.hpp"

#include "pc/dos.hpp"

namespace vidkaptr_test {

namespace {

class NativeProgram : public pc::Program {
public:
    NativeProgram(std::function<int(pc::Machine&)> body, bool resident)
        : body_(std::move(body)), resident_(resident) {}
    int run(pc::Machine& m) override {
        int code = body_(m);
        if (resident_) {
            // DOS function 31h ends the program but keeps DX paragraphs, here 20h * 16 = 512
            // bytes. The result is merged into AL, so it must fit in one byte or it would alter
            // the function number in AH.
            m.cpu.ax = uint16_t(0x3100 | code);
            m.cpu.dx = 0x20;
            m.interrupt(0x21);
        }
        return code;
    }

private:
    std::function<int(pc::Machine&)> body_;
    bool resident_;
};

}  // namespace

GrabberPc::GrabberPc(pc::Adapter adapter) : pc(console, dir.path()), m(pc.machine), video(pc.machine, adapter) {
    pc.dos.add_program("VIDKAPTR.EXE", vidkaptr::program_file([this](vidkaptr::GrabKernel& kernel) {
        GrabSeen seen;
        seen.at = m.clock.now();
        m.cpu.ax = 0x6200;
        m.interrupt(0x21);
        seen.psp = m.cpu.bx;
        seen.dta = pc.dos.dta();
        seen.vectors[0] = m.vector(0x1B);
        seen.vectors[1] = m.vector(0x23);
        seen.vectors[2] = m.vector(0x24);
        seen.ss = m.cpu.ss;
        seen.sp = m.cpu.sp;
        seen.ds = m.cpu.ds;
        seen.busy_flag = pc.dos.busy_flag();
        seen.screen = kernel.services.screen;
        seen.path = m.mem.read_text(kernel.path.segment, kernel.path.offset, 40);
        grabs.push_back(seen);
        if (during_grab) during_grab(m);
    }));
}

std::optional<int> GrabberPc::install(const std::string& tail) {
    pc.keyboard.type_at(after(m, 1), '\r');
    std::optional<int> code = pc.dos.run("VIDKAPTR.EXE", tail);
    // The vector of interrupt 2Fh leads into the resident copy only after a successful
    // installation; otherwise resident_cs keeps its former value.
    if (pc.dos.last_run_stayed_resident()) resident_cs = m.vector(0x2F).segment;
    return code;
}

void GrabberPc::add_program(const std::string& name, std::function<int(pc::Machine&)> body, bool resident) {
    pc::ProgramFile file;
    file.code_bytes = 0x100;
    file.data_bytes = 0x100;
    file.load = [body, resident](pc::Machine&, const pc::LoadedImage&) {
        return std::make_unique<NativeProgram>(body, resident);
    };
    pc.dos.add_program(name, std::move(file));
}

void GrabberPc::hot_key_at(pc::Time at, uint8_t shift_key) {
    pc.keyboard.press_at(at, pc::scan::ctrl);
    pc.keyboard.press_at(at, shift_key);
    pc.keyboard.release_at(at + pc::ticks(1), shift_key);
    pc.keyboard.release_at(at + pc::ticks(1), pc::scan::ctrl);
}

pc::FarPtr GrabberPc::own(uint8_t entry) const { return {resident_cs, entry}; }

}  // namespace vidkaptr_test
