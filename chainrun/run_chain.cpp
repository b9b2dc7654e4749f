#include "chainrun/run_chain.hpp"

#include "chainrun/chain_files.hpp"
#include "chainrun/chain_screen.hpp"
#include "common/runtime.hpp"
#include "common/runtime_stop.hpp"

namespace chainrun {
namespace {

constexpr std::size_t path_capacity = 79;
constexpr std::size_t tail_capacity = 126;
constexpr std::string_view command_processor = "C:\\COMMAND.COM";

struct QueuedSet {
    std::string_view file;
    std::string_view rename_command;
};

constexpr QueuedSet queued_sets[] = {
    {"REZUL1.AUX", "/C REN REZUL1.AUX REZUL0.AUX"},
    {"REZUL2.AUX", "/C REN REZUL2.AUX REZUL0.AUX"},
    {"REZUL3.AUX", "/C REN REZUL3.AUX REZUL0.AUX"},
};

class Chain {
public:
    explicit Chain(ChainServices& sv) : sv_(sv), dir_(sv.dir), screen_(sv.io, sv.keyboard) {}

    void run() {
        if (!exists("ZATON.AUX")) RunProgram(sv_, command_processor, "/C REN ZATOM.AUX ZATON.AUX");
        RunProgram(sv_, "ALGON6.EXE", "");
        if (exists("NOVI.AUX")) RenameIfExists(dir_, "NOVI.AUX", "DOMAIN.AUX");
        if (!exists("INFORM.AUX")) return;
        RunProgram(sv_, "PAGELA.EXE", "10");
        char key = ask_mass_balance();
        if (key == 'Y' || key == 'y') mass_balance();
        first_result_set();
        result_loop();
    }

private:
    bool exists(std::string_view name) const { return FileExists(dir_, name); }
    void remove(std::string_view name) const { DeleteIfExists(dir_, name); }

    char ask_mass_balance() {
        screen_.write_line(" ");
        screen_.write("Do you wish to check mass balance? (Y/N): ");
        char key = screen_.wait_for_one_of("NYny");
        screen_.write_line(std::string_view(&key, 1));
        screen_.write_line(" ");
        screen_.write_line(" ");
        return key;
    }

    void mass_balance() {
        remove("CRTEZ.AUX");
        RenameIfExists(dir_, "SADA.AUX", "LEGEND.AUX");
        RunProgram(sv_, "RUXA5.EXE", "");
        remove("LEGEND.AUX");
        screen_.write("           Press ENTER to continue.");
        screen_.read_line();
        RunProgram(sv_, "KOVLIS.EXE", "");
    }

    void first_result_set() {
        if (!exists("REZUL0.AUX")) return;
        remove("CRTEZ.AUX");
        remove("DOPUN2.AUX");
        remove("CRTEZB.AUX");
        RunProgram(sv_, "ALGONP.EXE", "");
        if (exists("CRTEZ.AUX")) drawing_block();
    }

    // Each iteration takes the first queued set as the current one. The rename
    // goes through the command processor, which reports nothing; a set still
    // queued after it would be taken again and again, so that ends the driver.
    void result_loop() {
        for (;;) {
            remove("REZUL0.AUX");
            const QueuedSet* next = first_queued_set();
            if (!next) return;
            RunProgram(sv_, command_processor, next->rename_command);
            if (exists(next->file)) return;
            remove("CRTEZ.AUX");
            remove("CRTEZB.AUX");
            remove("DOPUN2.AUX");
            remove("TOCKE.AUX");
            RunProgram(sv_, "ALGONP.EXE", "");
            if (exists("CRTEZB.AUX")) continue;
            if (!exists("CRTEZ.AUX")) return;
            drawing_block();
        }
    }

    const QueuedSet* first_queued_set() const {
        for (const QueuedSet& set : queued_sets)
            if (exists(set.file)) return &set;
        return nullptr;
    }

    void drawing_block() {
        RunProgram(sv_, "PIKTA2.EXE", "");
        if (exists("IZVOZ.AUX")) remove("IZVOZ.AUX");
        RunProgram(sv_, "ALGONB.EXE", "");
        if (exists("CRTEZB.AUX")) grab_sequence();
        remove("MOSAIC.AUX");
        remove("POLUPO.AUX");
        RunProgram(sv_, "ALGOPL.EXE", "");
        if (exists("MOSAIC.AUX") && exists("POLUPO.AUX")) RunProgram(sv_, "ZENTPL.EXE", "");
    }

    // The grabber stays resident while PIKTA3 shows its drawing.
    void grab_sequence() {
        RunProgram(sv_, "VIDKAPTR.EXE", " ");
        RunProgram(sv_, "PIKTA3.EXE", "");
        RunProgram(sv_, "VIDKAPTR.EXE", "-D");
        RunProgram(sv_, "ALGON1.EXE", "4");
    }

    ChainServices& sv_;
    const host::DosDir& dir_;
    ChainScreen screen_;
};

}  // namespace

void RunProgram(ChainServices& services, std::string_view path, std::string_view tail) {
    if (path.size() > path_capacity || tail.size() > tail_capacity) return;
    services.load_program(path, tail);
}

void RunChain(ChainServices& services) { Chain(services).run(); }

}  // namespace chainrun

int chainrun_main(chainrun::ChainServices& services) {
    return rec::run_stopping(services.io, [&] {
        chainrun::RunChain(services);
        return 0;
    }, [] {});
}
