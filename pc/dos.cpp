/*
 * Implements the DOS services natively while prefixes, arenas, vectors and stacks live in emulated
 * memory. install must come first: it binds the handlers and builds the root shell, from which run
 * issues a load call through int 21h. Loading gives the program a block and a prefix, makes that
 * prefix current and runs it until a terminate call transfers control back into the load.
 * current_psp_ links the two: it decides where a call saves the caller's stack and which prefix
 * terminate reads.
 */
#include "pc/dos.hpp"

#include <cctype>
#include <stdexcept>

#include "host/console_io.hpp"
#include "host/cp437.hpp"

namespace pc {

namespace {

// Routines of the kernel segment.
constexpr uint16_t int21_entry = 0x0100;
constexpr uint16_t int23_entry = 0x0104;
constexpr uint16_t int24_entry = 0x0108;
constexpr uint16_t int28_entry = 0x010C;
constexpr uint16_t int2f_entry = 0x0110;
constexpr uint16_t int1b_entry = 0x0114;
constexpr uint16_t int20_entry = 0x0118;
constexpr uint16_t exec_return = 0x0200;  // where a program's parent resumes
constexpr uint16_t shell_code = 0x0300;

// The root shell's block: prefix, scratch for a load call, stack.
constexpr uint16_t root_paragraphs = 0x0100;
constexpr uint16_t root_name = 0x0100;
constexpr uint16_t root_tail = 0x0180;
constexpr uint16_t root_params = 0x0200;
// The last word of the block: 0100h paragraphs are 4096 bytes, offsets 0000h to 0FFFh.
constexpr uint16_t root_stack_top = 0x0FFE;
// Room exec demands beyond the program's data before it agrees to load.
constexpr uint16_t min_stack_bytes = 0x0100;

constexpr uint16_t system_owner = 0x0008;  // owner of a block until its prefix exists
// The explicit zero ends PATH and the literal's own zero is the empty string that closes the list;
// sizeof counts both.
constexpr char root_environment[] = "COMSPEC=C:\\COMMAND.COM\0PATH=C:\\\0";

// The busy flag is raised for the length of a DOS call, also when the call is abandoned.
class BusyFlag {
public:
    // With COUNTS false the object leaves the flag alone, for the functions that run without it.
    BusyFlag(Memory& mem, bool counts) : mem_(mem), counts_(counts) { step(1); }
    ~BusyFlag() { step(-1); }
    BusyFlag(const BusyFlag&) = delete;
    BusyFlag& operator=(const BusyFlag&) = delete;
    // Public because the load call lowers the flag while the child runs.
    void step(int by) {
        if (counts_) mem_.write8(Dos::kernel_segment, Dos::busy_flag_offset,
                                 uint8_t(mem_.read8(Dos::kernel_segment, Dos::busy_flag_offset) + by));
    }

private:
    Memory& mem_;
    bool counts_;
};

// Rounds up to whole 16-byte paragraphs: 16 bytes give 1, 17 give 2.
uint16_t paragraphs_of(uint32_t bytes) { return uint16_t((bytes + 15) / 16); }

std::string upper(std::string text) {
    // The cast matters: toupper is undefined for the negative values a signed char can hold.
    for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

Dos::Dos(Machine& machine, host::ConsoleIO& console, std::filesystem::path drive_c)
    : m_(machine), console_(console), drive_c_(std::move(drive_c)) {}

Dos::~Dos() {
    // Closes the host files that programs left open.
    for (auto& [handle, file] : handles_) std::fclose(file);
}

void Dos::set_current_directory(std::string dir) {
    // With its closing zero, a name of 63 characters fills the 64-byte buffer that callers of 47h
    // supply.
    if (dir.size() > 63) throw std::invalid_argument("a DOS directory has at most 63 characters");
    current_dir_ = std::move(dir);
}

uint8_t Dos::busy_flag() const { return m_.mem.read8(kernel_segment, busy_flag_offset); }
uint8_t Dos::critical_error_flag() const { return m_.mem.read8(kernel_segment, critical_error_offset); }

void Dos::install() {
    auto bind = [this](uint16_t offset, uint8_t vector, Routine routine) {
        m_.bind({kernel_segment, offset}, std::move(routine));
        m_.set_vector(vector, {kernel_segment, offset});
    };
    bind(int21_entry, 0x21, [this](Machine& m) { return call(m.cpu.ah()); });
    // The return type is spelled out because terminate never returns and the lambda would
    // otherwise be deduced as void.
    bind(int20_entry, 0x20, [this](Machine&) -> Return { terminate(0, std::nullopt); });
    bind(int23_entry, 0x23, [this](Machine&) -> Return { terminate(0, std::nullopt); });
    bind(int24_entry, 0x24, [](Machine& m) { m.cpu.set_al(3); return Return::interrupt; });
    bind(int28_entry, 0x28, [](Machine&) { return Return::interrupt; });
    bind(int2f_entry, 0x2F, [](Machine&) { return Return::interrupt; });
    bind(int1b_entry, 0x1B, [this](Machine&) { break_pending_ = true; return Return::interrupt; });
    exec_return_ = {kernel_segment, exec_return};
    m_.set_vector(0x22, exec_return_);
    m_.set_after_transfer([this] { ended_.clear(); });

    // One free arena covers all memory: 'Z' marks the last header, owner 0 a free block. The
    // header takes a paragraph itself, so the size is A000h - 0100h - 1 = 9EFFh.
    m_.mem.write8(uint16_t(first_arena), 0, 'Z');
    m_.mem.write16(uint16_t(first_arena), 1, 0);
    m_.mem.write16(uint16_t(first_arena), 3, uint16_t(memory_top - first_arena - 1));
    uint16_t largest = 0;
    uint16_t env = allocate(paragraphs_of(sizeof root_environment + 1), system_owner, largest);
    m_.mem.write_block(env, 0, {reinterpret_cast<const uint8_t*>(root_environment), sizeof root_environment});
    root_psp_ = allocate(root_paragraphs, system_owner, largest);
    // The prefix segment is known only now, so both blocks get their real owner. A block's header
    // is the paragraph just below it, with the owner at offset 1.
    m_.mem.write16(uint16_t(env - 1), 1, root_psp_);
    m_.mem.write16(uint16_t(root_psp_ - 1), 1, root_psp_);
    // Stored low byte first as CD 20, the instruction INT 20h that opens a program prefix.
    m_.mem.write16(root_psp_, 0, 0x20CD);
    m_.mem.write16(root_psp_, 2, memory_top);
    m_.mem.write_far(root_psp_, psp::terminate_address, exec_return_);
    m_.mem.write_far(root_psp_, psp::break_address, m_.vector(0x23));
    m_.mem.write_far(root_psp_, psp::critical_error_address, m_.vector(0x24));
    // The shell is its own parent; terminate refuses to end it.
    m_.mem.write16(root_psp_, psp::parent, root_psp_);
    m_.mem.write16(root_psp_, psp::environment, env);
    current_psp_ = root_psp_;
    dta_ = {root_psp_, psp::command_tail};
}

void Dos::add_program(const std::string& name, ProgramFile file) { files_[upper(name)] = std::move(file); }

// Acts as the shell: builds a parameter block in the root's memory, loads the registers for 4B00h
// and calls int 21h. The interrupt returns once the program has ended or stayed resident, or when
// loading failed.
std::optional<int> Dos::run(const std::string& name, const std::string& tail) {
    if (current_psp_ != root_psp_) throw MachineFault("a program is still running");
    Cpu& c = m_.cpu;
    c.ss = root_psp_;
    c.sp = root_stack_top;
    c.cs = kernel_segment;
    c.ip = shell_code;
    m_.mem.write_text(root_psp_, root_name, name);
    // Length byte, 126 characters and CR fill the 128 bytes from offset 80h of the prefix.
    std::string t = tail.substr(0, 126);
    m_.mem.write8(root_psp_, root_tail, uint8_t(t.size()));
    m_.mem.write_text(root_psp_, root_tail + 1, t + "\r");
    // Environment word 0 makes exec copy the parent's environment.
    m_.mem.write16(root_psp_, root_params, 0);
    m_.mem.write_far(root_psp_, root_params + 2, {root_psp_, root_tail});
    c.ax = 0x4B00;
    c.ds = c.es = root_psp_;
    c.dx = root_name;
    c.bx = root_params;
    m_.sti();
    m_.interrupt(0x21);
    if (c.carry()) return std::nullopt;
    return exit_code_;
}

// Sets the live registers only; call carries the carry over into the caller's saved flags.
void Dos::fail(uint16_t error) {
    m_.cpu.ax = error;
    m_.cpu.set_carry(true);
}

Return Dos::call(uint8_t function) {
    Cpu& c = m_.cpu;
    bool on_dos_stack = function != 0x33 && function != 0x50 && function != 0x51 && function != 0x62;
    // terminate reloads SS:SP from here. For a load call this is the parent's stack at the moment
    // it asked for the child.
    if (on_dos_stack) m_.mem.write_far(current_psp_, psp::saved_stack, {c.ss, c.sp});
    BusyFlag busy(m_.mem, on_dos_stack);
    // The interrupt left IP at SP, CS at SP+2 and FLAGS at SP+4.
    const uint16_t flags_at = uint16_t(c.sp + 4);  // the caller's FLAGS on the stack
    c.set_carry(false);
    m_.sti();
    switch (function) {
    case 0x01: console_input(true, true); break;
    case 0x02: console_.write_out(host::cp437_to_utf8(std::string(1, char(c.dl())))); break;
    case 0x07: console_input(false, false); break;
    case 0x08: console_input(false, true); break;
    case 0x0B: console_status(); break;
    case 0x19: c.set_al(current_drive_); break;
    case 0x1A: dta_ = {c.ds, c.dx}; break;
    case 0x25: m_.set_vector(c.al(), {c.ds, c.dx}); break;
    case 0x2F: c.es = dta_.segment; c.bx = dta_.offset; break;
    case 0x30: c.ax = version_; c.bx = 0; c.cx = 0; break;
    // No break is needed here or at 4Ch, as terminate does not return.
    case 0x31: terminate(c.al(), c.dx);
    case 0x34: c.es = kernel_segment; c.bx = busy_flag_offset; break;
    case 0x35: { FarPtr v = m_.vector(c.al()); c.es = v.segment; c.bx = v.offset; } break;
    case 0x3C: create_file(); break;
    case 0x3E: close_handle(); break;
    case 0x40: write_handle(); break;
    case 0x47: get_current_directory(); break;
    case 0x48: case 0x49: case 0x4A: memory_call(function); break;
    // The child must not see the flag raised by its own load. Raising it again balances the
    // decrement in the destructor.
    case 0x4B: busy.step(-1); exec(); busy.step(1); break;
    case 0x4C: terminate(c.al(), std::nullopt);
    case 0x50: current_psp_ = c.bx; break;
    case 0x51: case 0x62: c.bx = current_psp_; break;
    default: fail(dos_error::invalid_function); break;
    }
    // DOS returns with the caller's flags, carry set as the call ended.
    uint16_t caller_flags = m_.mem.read16(c.ss, flags_at);
    // Only carry changes: saved flags F202h become F203h after a failed call.
    m_.mem.write16(c.ss, flags_at, uint16_t((caller_flags & ~flag::carry) | (c.flags & flag::carry)));
    return Return::interrupt;
}

void Dos::console_input(bool echo, bool check_break) {
    Cpu& c = m_.cpu;
    const uint8_t function = c.ah();
    // The second half of an extended key is delivered at once, without asking the keyboard.
    if (pending_scan_) {
        c.set_al(*pending_scan_);
        pending_scan_.reset();
        return;
    }
    for (;;) {
        if (check_break && break_pending_) take_break();
        c.set_ah(0x01);
        m_.interrupt(0x16);
        // Int 16h function 01h sets the zero flag when no key is waiting.
        if (c.test(flag::zero)) {
            m_.interrupt(0x28);
            m_.wait_for_event();
            continue;
        }
        c.set_ah(0x00);
        m_.interrupt(0x16);
        uint16_t key = c.ax;
        if (key == 0) continue;  // Ctrl-Break's key: the break itself came through int 1Bh
        // Ctrl-C is swallowed: if the int 23h handler lets the program go on, the loop waits for
        // another key.
        if (check_break && uint8_t(key) == 0x03) {
            take_break();
            continue;
        }
        // An extended key takes two calls. F1 arrives as 3B00h: this call returns AL 0, the next
        // one 3Bh.
        if (uint8_t(key) == 0) pending_scan_ = uint8_t(key >> 8);
        // The keyboard calls overwrote AH, so the function number is put back.
        c.ax = uint16_t((function << 8) | uint8_t(key));
        if (echo && uint8_t(key) != 0) console_.write_out(host::cp437_to_utf8(std::string(1, char(key))));
        return;
    }
}

// Shows ^C and calls int 23h. A handler that returns with carry set ends the program; with carry
// clear the DOS call goes on. Carry is cleared beforehand so that a stale flag cannot end it.
void Dos::take_break() {
    break_pending_ = false;
    console_.write_out("^C\r\n");
    m_.cpu.set_carry(false);
    m_.interrupt(0x23);
    if (m_.cpu.carry()) terminate(0, std::nullopt);
}

void Dos::console_status() {
    Cpu& c = m_.cpu;
    if (break_pending_) take_break();
    c.set_ah(0x01);
    m_.interrupt(0x16);
    // AL is FFh when a key waits, else 0; AH gets its function number back.
    c.ax = uint16_t(0x0B00 | (c.test(flag::zero) ? 0x00 : 0xFF));
}

// Copies the parent's strings and appends the program's path, as DOS 3 and later do. Returns 0
// when no block is large enough.
uint16_t Dos::build_environment(uint16_t parent_env, const std::string& program_path, uint16_t owner) {
    std::string strings;
    for (uint16_t off = 0; off < 0x7FFF; ++off) {
        // Stops at the empty string that closes the list: a zero at the start or right after
        // another zero. That zero is not copied; the line after the loop adds it.
        if (m_.mem.read8(parent_env, off) == 0 && (off == 0 || m_.mem.read8(parent_env, uint16_t(off - 1)) == 0)) break;
        strings += char(m_.mem.read8(parent_env, off));
    }
    strings += '\0';
    // A word count of 1 comes before the path. The explicit length 2 keeps the zero byte, which
    // would otherwise end the literal.
    strings += std::string("\x01\x00", 2) + program_path + '\0';
    uint16_t largest = 0;
    uint16_t env = allocate(paragraphs_of(uint32_t(strings.size())), owner, largest);
    if (env) m_.mem.write_block(env, 0, {reinterpret_cast<const uint8_t*>(strings.data()), strings.size()});
    return env;
}

void Dos::exec() {
    Cpu& c = m_.cpu;
    std::string path = m_.mem.read_text(c.ds, c.dx, 128);
    // Drops drive and directories, since programs are registered by bare name: "C:\RUN\a.exe" is
    // looked up as "A.EXE".
    std::string name = upper(path.substr(path.find_last_of("\\:") == std::string::npos ? 0 : path.find_last_of("\\:") + 1));
    auto file = files_.find(name);
    if (c.al() != 0) return fail(dos_error::invalid_function);
    if (file == files_.end()) return fail(dos_error::file_not_found);
    const ProgramFile& image = file->second;
    const uint16_t parent = current_psp_;
    const uint16_t env_given = m_.mem.read16(c.es, c.bx);
    const FarPtr tail = m_.mem.read_far(c.es, uint16_t(c.bx + 2));
    const uint16_t code_paragraphs = paragraphs_of(image.code_bytes);
    // In paragraphs: 100 code bytes and 20 data bytes need 16 for the prefix, 7 for code and 18
    // for data with the minimum stack, 41 in all.
    const uint32_t need = 0x10 + code_paragraphs + paragraphs_of(uint32_t(image.data_bytes) + min_stack_bytes);

    uint16_t env = build_environment(env_given ? env_given : m_.mem.read16(parent, psp::environment),
                                     "C:\\" + name, parent);
    if (!env) return fail(dos_error::not_enough_memory);
    // Adjoining free blocks must be joined first, or the largest one would be understated.
    merge_free_arenas();
    uint16_t largest = largest_free_block();
    // The program receives the whole largest block, not just what it needs.
    uint16_t block = largest >= need ? allocate(largest, system_owner, largest) : 0;
    if (!block) {
        free_block(env);
        return fail(dos_error::not_enough_memory);
    }
    const uint16_t psp_seg = block;
    // Both blocks now belong to the new prefix, so ending the program releases them together.
    m_.mem.write16(uint16_t(env - 1), 1, psp_seg);
    m_.mem.write16(uint16_t(block - 1), 1, psp_seg);

    m_.mem.fill(psp_seg, 0, 0x100, 0);
    m_.mem.write16(psp_seg, 0, 0x20CD);
    m_.mem.write16(psp_seg, 2, uint16_t(block + largest));
    m_.mem.write_far(psp_seg, psp::terminate_address, exec_return_);
    // The current vectors 23h and 24h are kept in the prefix; terminate puts them back from there.
    m_.mem.write_far(psp_seg, psp::break_address, m_.vector(0x23));
    m_.mem.write_far(psp_seg, psp::critical_error_address, m_.vector(0x24));
    m_.mem.write16(psp_seg, psp::parent, parent);
    m_.mem.write16(psp_seg, psp::environment, env);
    uint8_t tail_length = std::min<uint8_t>(m_.mem.read8(tail.segment, tail.offset), 126);
    for (uint16_t i = 0; i <= tail_length; ++i)
        m_.mem.write8(psp_seg, uint16_t(psp::command_tail + i), m_.mem.read8(tail.segment, uint16_t(tail.offset + i)));
    // After 126 characters the CR lands on offset FFh, the last byte of the prefix.
    m_.mem.write8(psp_seg, uint16_t(psp::command_tail + 1 + tail_length), '\r');

    LoadedImage loaded{psp_seg, uint16_t(psp_seg + 0x10), uint16_t(psp_seg + 0x10 + code_paragraphs), largest};
    // Cleared before the copy, so that bytes the image does not supply start as zero.
    m_.mem.fill(loaded.code_segment, 0, uint32_t(code_paragraphs) * 16 + image.data_bytes, 0);
    m_.mem.write_block(loaded.code_segment, 0, image.code);
    m_.mem.write_block(loaded.data_segment, 0, image.data);
    const uint32_t data_room = uint32_t(block + largest - loaded.data_segment) * 16;

    // call still needs the parent's interrupt frame to write the flags back, so its stack is
    // restored after the child.
    const uint16_t ss = c.ss, sp = c.sp;
    m_.set_vector(0x22, exec_return_);
    current_psp_ = psp_seg;
    dta_ = {psp_seg, psp::command_tail};
    // Stored by prefix segment so that terminate can find it. The reference stays valid when
    // terminate moves the pointer, because the object itself does not move.
    Program& program = *(programs_[psp_seg] = image.load(m_, loaded));
    c.ds = c.es = psp_seg;
    c.ss = loaded.data_segment;
    // The stack starts at the top of the data segment, at most 64 KB up: room of 2000h bytes gives
    // SP 1FFEh, 10000h or more gives FFFEh.
    c.sp = uint16_t(std::min<uint32_t>(data_room, 0x10000) - 2);
    c.cs = loaded.code_segment;
    c.ip = 0;
    // Control comes back here when terminate transfers to exec_return_, the terminate address
    // written into the prefix above.
    m_.run_resumable(exec_return_, [&] {
        int code = program.run(m_);
        // A plain return from run becomes a 4Ch call, so both ways of ending share one path. Only
        // the low byte survives: 258 ends as code 2.
        c.ax = uint16_t(0x4C00 | uint8_t(code));
        m_.interrupt(0x21);
    });
    c.ss = ss;
    c.sp = sp;
    c.set_carry(false);
}

// Ends the current program and resumes its parent. Everything needed from the prefix and arena
// header is read before the memory is released. With KEEP_PARAGRAPHS the block is resized and the
// program object stays alive.
void Dos::terminate(uint8_t code, std::optional<uint16_t> keep_paragraphs) {
    const uint16_t ending = current_psp_;
    if (ending == root_psp_) throw MachineFault("the command shell cannot end");
    const FarPtr target = m_.mem.read_far(ending, psp::terminate_address);
    m_.set_vector(0x22, target);
    m_.set_vector(0x23, m_.mem.read_far(ending, psp::break_address));
    m_.set_vector(0x24, m_.mem.read_far(ending, psp::critical_error_address));
    const uint16_t parent = m_.mem.read16(ending, psp::parent);
    exit_code_ = code;
    last_resident_ = keep_paragraphs.has_value();
    if (keep_paragraphs) {
        uint16_t largest = 0;
        resize_block(ending, *keep_paragraphs, largest);
    } else {
        const uint16_t last = uint16_t(ending + m_.mem.read16(uint16_t(ending - 1), 3) - 1);
        free_owned_by(ending);
        if (auto it = programs_.find(ending); it != programs_.end()) {
            // The program's run is still on the native call stack, so the object is parked here
            // until the transfer is done.
            ended_.push_back(std::move(it->second));
            programs_.erase(it);
        }
        // Routines bound inside the released block go too, so that a later program there does not
        // meet them.
        m_.unbind_segment_range(ending, last);
    }
    // From here on calls save their stack in the parent's prefix, and its saved stack is the one
    // to resume on.
    current_psp_ = parent;
    dta_ = {parent, psp::command_tail};
    const FarPtr stack = m_.mem.read_far(parent, psp::saved_stack);
    m_.cpu.ss = stack.segment;
    m_.cpu.sp = stack.offset;
    m_.cpu.set(flag::interrupt, true);
    m_.transfer_to(target);
}

}  // namespace pc
