// A pane of a real terminal emulator (tmux) that a test types into and
// reads, as a user sees it: the rows as shown and the cursor.
//
// Each pane has a tmux server of its own. Every wait polls the pane with a
// generous timeout and returns false (or nothing) when the awaited thing did
// not come; nothing sleeps for a fixed time.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/test_support.hpp"

namespace terminal_test {

struct Cursor {
    int x = -1, y = -1;  // column and row, from 0
    bool operator==(const Cursor&) const = default;
};

// What the pane shows: its rows (trailing blanks dropped, a wrapped line as
// two rows) and the cursor, taken in one look.
struct PaneView {
    std::vector<std::string> rows;
    Cursor cursor;
    bool operator==(const PaneView&) const = default;
};

void PrintTo(const PaneView& view, std::ostream* os);

// The command of an interactive bash with the prompt "$ ", no start-up files
// and no history file, the built programs on its PATH.
std::string interactive_shell();

class TmuxPane {
public:
    // A pane of COLS x ROWS whose program is COMMAND, started in DIR; the
    // pane stays on show when the program has ended.
    TmuxPane(const std::filesystem::path& dir, const std::string& command, int cols, int rows);
    ~TmuxPane();
    TmuxPane(const TmuxPane&) = delete;
    TmuxPane& operator=(const TmuxPane&) = delete;

    bool started() const { return ok_; }

    PaneView view();
    // The view once two looks in a row agree: the program has drawn it all.
    PaneView settled_view();
    std::vector<std::string> rows() { return view().rows; }

    // Waits until HOLDS is true of what the pane shows.
    bool wait_until(const std::function<bool(const PaneView&)>& holds);
    // Waits until the pane shows EXPECTED, every row and the cursor.
    bool wait_for_view(const PaneView& expected);
    // Waits until a row reads TEXT; its index.
    std::optional<std::size_t> wait_for_line(const std::string& text);
    // Waits until a row holds TEXT; its index.
    std::optional<std::size_t> wait_for_text(const std::string& text);
    // Waits until row ROW (from 1) reads TEXT.
    bool wait_for_row(std::size_t row, const std::string& text);
    // Waits until the shell shows its prompt with the cursor after it.
    bool wait_for_prompt();
    // Waits until the pane's program has ended; its exit status.
    std::optional<int> wait_for_exit();

    void type(std::string_view text);      // literal text
    void press(const std::string& key);    // a key by tmux's name: "Enter", "C-z"
    // Types a command LINE at the shell's prompt and, once it is shown, Enter;
    // false when it was not shown.
    bool command(std::string_view line);
    // Resets the pane's terminal, which blanks it behind the program's back.
    void reset();
    void resize(int cols, int rows);

private:
    bool tmux(std::vector<std::string> args, std::string* out = nullptr);

    suite_test::TempDir config_;
    std::string socket_;
    std::string socket_path_;
    bool ok_ = false;
};

}  // namespace terminal_test
