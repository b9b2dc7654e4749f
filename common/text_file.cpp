/*
 * Opens, reads, writes and deletes text files whose records are lines ended by CR LF. Reads pass
 * lines through a small LineSource adapter to the shared record reader, and settle_read then
 * decides between a returned status and a program stop. Reads and writes share one stream
 * position, and a flag remembers the direction of the last transfer so that the stream can be
 * repositioned when it changes.
 */
#include "common/text_file.hpp"

#include <cstdlib>

#include "common/record_io.hpp"
#include "common/runtime.hpp"
#include "common/runtime_stop.hpp"

namespace rec {

namespace {

std::string trim_right(std::string_view name) {
    auto end = name.find_last_not_of(' ');
    return std::string(end == std::string_view::npos ? std::string_view() : name.substr(0, end + 1));
}

int open_error_number(int dos_error) {
    switch (dos_error) {
    case host::dos_error::file_exists: return err::file_exists;
    case host::dos_error::file_not_found: return err::file_not_found;
    case host::dos_error::too_many_open: return err::too_many_files;
    default: return err::file_access;
    }
}

// A blank file name: the next unused command-line argument, else a name typed
// at the console, asked for again while it is blank.
std::string name_for_blank(Runtime& rt, int unit) {
    // A blank argument is used up as well, since the count of names taken moves on before the name
    // is trimmed.
    std::string name = trim_right(rt.next_name_argument());
    if (!name.empty()) return name;
    rt.con.write("(\" File name missing or blank - please enter file name\")");
    const std::string prompt = " UNIT " + std::to_string(unit) + "? ";
    while (name.empty()) {
        rt.con.write("(A, \\)", {std::string_view(prompt)});
        name = trim_right(rt.con.read_line());
    }
    return name;
}

host::OpenResult open_in_mode(const host::DosDir& dir, const std::string& name, OpenMode mode) {
    switch (mode) {
    case OpenMode::create_new: return dir.create_new(name);
    case OpenMode::open_existing: return dir.open_existing(name);
    case OpenMode::open_or_create: return dir.open_or_create(name);
    }
    return {};
}

}  // namespace

std::unique_ptr<TextFile> TextFile::open(Runtime& rt, std::string_view name, OpenMode mode,
                                         unsigned branches, int unit) {
    std::string file_name = trim_right(name);
    if (file_name.empty()) file_name = name_for_blank(rt, unit);
    host::OpenResult r = open_in_mode(rt.sv.dir, file_name, mode);
    if (!r.file) {
        // Only the error branch makes a failed open return null; a caller carrying just the end
        // branch still gets the program stop.
        if (branches & err_branch) return nullptr;
        io_stop(open_error_number(r.error), Stmt::OPEN, file_name);
    }
    return std::unique_ptr<TextFile>(new TextFile(rt, r.file, std::move(file_name)));
}

TextFile::TextFile(Runtime& rt, std::FILE* f, std::string name) : rt_(rt), file_(f), name_(std::move(name)) {}

// A failed close goes unreported here, as a destructor must not throw during a stop; close() is
// the way to learn of it.
TextFile::~TextFile() {
    if (file_) std::fclose(file_);
}

// One line up to LF, a CR before the LF dropped; a last line without a line
// end is a line too.
bool TextFile::next_line(std::string& line) {
    // C requires a positioning call between writing and reading the same stream; seeking by 0
    // satisfies it without moving. write() does the same in the other direction.
    if (writing_) {
        std::fseek(file_, 0, SEEK_CUR);
        writing_ = false;
    }
    line.clear();
    int c = EOF;
    bool any = false;
    while ((c = std::getc(file_)) != EOF) {
        any = true;
        if (c == '\n') break;
        line += static_cast<char>(c);
    }
    // The CR goes only when an LF ended the line: "ab" CR LF gives "ab", but a final "ab" CR
    // without LF keeps its CR.
    if (c == '\n' && !line.empty() && line.back() == '\r') line.pop_back();
    return any;
}

class TextFile::Lines : public LineSource {
public:
    explicit Lines(TextFile& file) : file_(file) {}
    std::optional<std::string> next_line() override {
        std::string line;
        if (file_.next_line(line)) return line;
        return std::nullopt;
    }

private:
    TextFile& file_;
};

Status TextFile::read(const Layout& layout, const Targets& targets, unsigned branches) {
    Lines lines(*this);
    return settle_read(read_fixed(lines, layout, targets), branches, name_);
}

Status TextFile::read_free(const Targets& targets, unsigned branches) {
    Lines lines(*this);
    return settle_read(read_list(lines, targets), branches, name_);
}

void TextFile::write(const Layout& layout, const Values& values) {
    if (!writing_) {
        std::fseek(file_, 0, SEEK_CUR);
        writing_ = true;
    }
    // Only the lines are used, so a layout ending in "\" still gets its CR LF in a file.
    for (std::string& line : write_records(layout, values).lines) {
        line += "\r\n";
        if (std::fwrite(line.data(), 1, line.size(), file_) != line.size())
            io_stop(err::write_failed, Stmt::WRITE, name_);
    }
}

void TextFile::close() {
    if (!file_) return;
    int failed = std::fclose(file_);
    // Cleared before the stop is thrown, so that the destructor does not close the stream a second
    // time.
    file_ = nullptr;
    if (failed) io_stop(err::write_failed, Stmt::CLOSE, name_);
}

void TextFile::close_delete() {
    // A close that fails stops the program here, leaving the file undeleted.
    close();
    if (rt_.sv.dir.remove(name_) != 0) io_stop(err::file_access, Stmt::CLOSE, name_);
}

bool file_exists(Runtime& rt, std::string_view name) { return rt.sv.dir.exists(trim_right(name)); }

}  // namespace rec
