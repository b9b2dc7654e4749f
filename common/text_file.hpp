// Text files in the four open modes, read and written by layouts or free format.
//
// Written records end in CR LF; a read line ends at LF with a CR before it
// dropped, and a last line without a line end is still a line. Every read
// statement begins a new record; after a read the rest of its last line is
// skipped. The name used in messages is the name as opened.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "common/layout.hpp"
#include "common/record_status.hpp"
#include "common/values.hpp"

namespace rec {

class Runtime;

enum class OpenMode { create_new, open_existing, open_or_create };

class TextFile {
public:
    // Opens NAME in the current directory. A failure with err_branch returns
    // null; without it the program stops (F6415, F6416, F6414). A blank name
    // is replaced by the next unused command-line argument or asked for on the
    // console ("UNIT " unit "? ").
    static std::unique_ptr<TextFile> open(Runtime& rt, std::string_view name, OpenMode mode,
                                          unsigned branches = no_branch, int unit = 0);
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    Status read(const Layout& layout, const Targets& targets, unsigned branches = no_branch);
    Status read_free(const Targets& targets, unsigned branches = no_branch);
    void write(const Layout& layout, const Values& values = {});
    void close();
    void close_delete();

    const std::string& name() const { return name_; }

private:
    class Lines;  // the file as a source of lines for a read
    TextFile(Runtime& rt, std::FILE* f, std::string name);
    bool next_line(std::string& line);

    Runtime& rt_;
    std::FILE* file_;
    std::string name_;
    bool writing_ = false;  // the last transfer was a write (a read must reposition first)
};

// The existence test (INQUIRE).
bool file_exists(Runtime& rt, std::string_view name);

// Text variables read and written as one-line files ("internal" in messages).
std::string write_text(const Layout& layout, const Values& values, int length);
Status read_text(std::string_view text, const Layout& layout, const Targets& targets,
                 unsigned branches = no_branch);
Status read_text_free(std::string_view text, const Targets& targets, unsigned branches = no_branch);

}  // namespace rec
