// windprep run in-process on a scripted console, so that the text screen's
// cells can be looked at.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/console_io.hpp"
#include "host/text_screen.hpp"
#include "tests/support/in_process.hpp"

namespace windprep_test {

// A scripted console that keeps a copy of the screen as it stood when the
// first key was asked for; with TERMINAL its input counts as a terminal's,
// so escape sequences arrive as extended keys.
class SnapshotConsole : public host::ScriptedConsole {
public:
    SnapshotConsole(std::string input, const host::TextScreen& screen, bool terminal = false)
        : host::ScriptedConsole(std::move(input)), screen_(screen), terminal_(terminal) {}
    std::optional<unsigned char> read_key_byte() override
    {
        if (!at_first_key)
            at_first_key = screen_;
        return host::ScriptedConsole::read_key_byte();
    }
    bool in_is_terminal() const override { return terminal_; }

    std::optional<host::TextScreen> at_first_key;

private:
    const host::TextScreen& screen_;
    bool terminal_;
};

struct InProcessRun : suite_test::InProcessRun {
    std::unique_ptr<host::TextScreen> screen;
    std::optional<host::TextScreen> at_first_key;
};

// Runs windprep_main in DIR with ARGS and INPUT.
InProcessRun run_in_process(const std::string& dir, const std::vector<std::string>& args,
                            const std::string& input, bool terminal = false);

// The panel lines as they stand from column 10.
inline const std::string panel_top = "  \xC9" + std::string(58, '\xCD') + "\xBB  ";
inline const std::string panel_side = "  \xBA" + std::string(58, ' ') + "\xBA  ";
inline const std::string panel_bottom = "  \xC8" + std::string(58, '\xCD') + "\xBC  ";
inline const std::string panel_blank(64, ' ');
// A side line with a 52-character TEXT from column 16.
std::string panel_side_with(const std::string& text);

// The 64 characters of ROW from column 10, and whether all of them carry ATTR.
std::string panel_text(const host::TextScreen& screen, int row);
bool panel_attribute(const host::TextScreen& screen, int row, unsigned char attr);

}  // namespace windprep_test
