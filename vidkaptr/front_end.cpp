// The front end: the command line, the grab file path, the install prompt
// and the error lines; the console goes through DOS.
#include <cstdio>

#include "pc/bios_data.hpp"
#include "pc/dos.hpp"
#include "vidkaptr/grabber.hpp"

namespace vidkaptr {

namespace {

constexpr uint16_t max_directory = 38;
constexpr uint16_t file_name_room = 13;  // "\VIDEOXXX.AUX" and the terminator

// Every number other than the two named ones gets the text for an already installed program.
const char* failure_message(int16_t n) {
    switch (n) {
    case dos_too_old: return "Verzija MSDOSa pre niska (<3.1).";
    case no_stack_memory: return "Nema dovoljno memorije \nza rezidentni heap&stack.";
    default: return "TSR je vech instaliran.";
    }
}

}  // namespace

// The command tail is a length byte followed by that many characters. Blanks and tabs separate
// words, and a run of them adds no empty word.
std::vector<std::string> Grabber::arguments() const {
    std::vector<std::string> args;
    const uint8_t length = m_.mem.read8(image_.psp, pc::psp::command_tail);
    std::string word;
    for (uint16_t i = 0; i < length; ++i) {
        char c = char(m_.mem.read8(image_.psp, uint16_t(pc::psp::command_tail + 1 + i)));
        if (c == ' ' || c == '\t') {
            if (!word.empty()) args.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    // The last word usually has no separator behind it, so it is added here.
    if (!word.empty()) args.push_back(word);
    return args;
}

int Grabber::run(pc::Machine&) {
    pc::Cpu& c = m_.cpu;
    // Set first, because put_text and current_directory address their buffers through DS.
    c.ds = image_.data_segment;  // the start-up code's DGROUP
    std::vector<std::string> args = arguments();
    // Only a single argument spelled exactly -D removes the resident program; anything else goes
    // on to the installation.
    if (args.size() == 1 && args[0] == "-D") {
        tsr_remove();
        return 0;
    }
    clear_screen();
    put_text("\n");
    std::string dir;
    if (!current_directory(dir)) {
        put_text("Greshka na pochetku, kod oredijvanja tekucheg direktorija.\n");
        return 1;
    }
    // Checked before the path is written to the data segment; the longest directory let through
    // still leaves room for the terminator.
    if (dir.size() + file_name_room >= data::grab_path_size - 1) {
        put_text("Greshka na pochetku, Ne stane cijelo ime s direktorijem.\n");
        return 1;
    }
    std::string path = dir + (dir.back() == '\\' ? "VIDEOXXX.AUX" : "\\VIDEOXXX.AUX");
    m_.mem.write_text(image_.data_segment, data::grab_path, path);
    // Any return from tsr_install is handled as a failure: its number is printed and becomes the
    // exit code.
    int16_t n = tsr_install(grab_, hotkey_mask, resident_stack_paragraphs, &Grabber::show_install_prompt);
    char line[120];
    std::snprintf(line, sizeof line, "Doshlo je do greshke broj: %d  -  %s\n", n, failure_message(n));
    put_text(line);
    return n;
}

void Grabber::show_install_prompt() {
    put_text("\nWhen the colour illustration is finished it can be saved\n");
    put_text("by pressing: Ctrl+left_shift\n\n");
    put_text("\nPress ENTER to continue\n");
    for (;;) {
        uint8_t key = read_key_no_echo();
        if (key == 13) return;
        // An extended key arrives as 0 and then a second code, which is read away here so that it
        // is not taken for a key of its own.
        if (key == 0) read_key_no_echo();
    }
}

void Grabber::edit_field(uint8_t column, uint8_t row, std::string& text, uint16_t length) {
    pc::Cpu& c = m_.cpu;
    text.resize(length, ' ');
    // Editing starts behind the last column, so characters are accepted only after a backspace.
    // With LENGTH 8 the first backspace blanks index 7.
    uint16_t position = length;
    for (;;) {
        m_.mem.write_text(c.ds, data::console_buffer, text);
        // The BIOS takes the string from ES:BP, so ES points to the data segment for this call
        // only.
        const uint16_t es = c.es;
        c.ax = 0x1301;  // write string, one attribute, cursor behind it
        // BH is the active display page and BL the attribute; DX below holds the row in its high
        // byte and the column in its low byte.
        c.bx = uint16_t(m_.mem.read8(pc::bda::segment, pc::bda::active_page) << 8 | 0x07);
        c.cx = length;
        c.dx = uint16_t(row << 8 | column);
        c.es = c.ds;
        c.bp = data::console_buffer;
        m_.interrupt(0x10);
        c.es = es;
        uint8_t key = uint8_t(std::toupper(read_key_no_echo()));
        if (key == 13) break;
        if (key == 0) {
            read_key_no_echo();
        } else if (key == 8) {
            if (position > 0) text[--position] = ' ';
        } else if (position < length &&
                   ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9') || key == '\\' || key == '.')) {
            text[position++] = char(key);
        }
    }
    // Drops everything from the cursor on: three backspaces in a field of 8 return 5 characters.
    // Enter at once returns the padded text, trailing blanks included.
    text.resize(position);
}

void Grabber::put_text(const std::string& text) {
    pc::Cpu& c = m_.cpu;
    std::string bytes;
    for (char ch : text) {
        // DOS needs a carriage return before each line feed to start at the left margin.
        if (ch == '\n') bytes += '\r';
        bytes += ch;
    }
    // A text longer than the console buffer goes out in several DOS writes to handle 1, the
    // standard output.
    for (std::size_t done = 0; done < bytes.size(); done += data::console_buffer_size) {
        std::string part = bytes.substr(done, data::console_buffer_size);
        m_.mem.write_block(c.ds, data::console_buffer,
                           {reinterpret_cast<const uint8_t*>(part.data()), part.size()});
        c.ax = 0x4000;
        c.bx = 1;
        c.cx = uint16_t(part.size());
        c.dx = data::console_buffer;
        m_.interrupt(0x21);
    }
}

uint8_t Grabber::read_key_no_echo() {
    m_.cpu.ax = 0x0700;
    m_.interrupt(0x21);
    return m_.cpu.al();
}

// The screen is cleared by setting the video mode in force again.
void Grabber::clear_screen() {
    // The mode byte leaves AH at 0, which is the BIOS function that sets a video mode.
    m_.cpu.ax = m_.mem.read8(pc::bda::segment, pc::bda::video_mode);
    m_.interrupt(0x10);
}

// "C:\" and the DOS current directory; false when DOS cannot give it or it
// is longer than 38 characters.
bool Grabber::current_directory(std::string& dir) {
    pc::Cpu& c = m_.cpu;
    c.ax = 0x1900;
    m_.interrupt(0x21);
    const char drive = char('A' + c.al());
    c.ax = 0x4700;
    // DL = 0 asks for the current drive. DOS returns the path without drive and leading backslash,
    // hence the prefix added below; drive number 2 becomes C.
    c.dx = 0;
    c.si = data::directory_buffer;
    m_.interrupt(0x21);
    if (c.carry()) return false;
    dir = std::string{drive, ':', '\\'} + m_.mem.read_text(c.ds, data::directory_buffer, 64);
    return dir.size() <= max_directory;
}

}  // namespace vidkaptr
