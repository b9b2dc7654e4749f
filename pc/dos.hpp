// The DOS kernel of the emulated PC (int 21h and its companions).
//
// Functions: 01h, 07h, 08h console input (waiting: int 16h status polls,
// int 28h and a pause between them, so the idle interrupt runs while DOS
// waits; 01h and 08h take Ctrl-C and a Ctrl-Break noted by DOS's int 1Bh
// handler to int 23h; the BIOS's Ctrl-Break key word 0000h is skipped), 02h console
// output, 0Bh input status, 19h current drive, 1Ah/2Fh set/get the disk
// transfer area, 25h/35h set/get a vector, 30h version, 31h keep resident,
// 34h address of the busy flag (InDOS; the critical-error flag is the byte
// before it), 3Ch create, 3Eh close, 40h write (handles 1 and 2 are the
// console), 47h current directory, 48h/49h/4Ah memory blocks, 4Bh00h load
// and run, 4Ch terminate, 50h/51h/62h set/get the current program prefix.
// Any other function returns with carry set and AX = 1.
//
// Every call except 33h, 50h, 51h and 62h runs with the busy flag raised by
// one. Memory is a chain of arena headers in emulated memory ('M' or 'Z',
// owner prefix, size in paragraphs) from segment first_arena up to 9FFFh.
//
// Ending a program (4Ch, 31h, or the default int 23h) restores vectors 22h,
// 23h and 24h from its prefix, releases its memory unless it stays resident,
// makes its parent prefix (offset 16h) current, loads SS:SP from the
// parent's prefix (offset 2Eh, where DOS saves the caller's stack at every
// call) and resumes at the terminate address (offset 0Ah). A program whose
// memory is released is destroyed once control has reached the parent.
//
// Drive C: is a host directory. Paths "C:\DIR\NAME", "\DIR\NAME" or "NAME"
// (relative to the current directory) name host files below it; a missing
// host directory is "path not found" (3). Other drives are invalid (15).
// The int 2Fh default handler returns every call unchanged; the default int
// 24h handler answers 3 (fail the call).
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pc/address.hpp"
#include "pc/machine.hpp"
#include "pc/program.hpp"

namespace host { class ConsoleIO; }

namespace pc {

namespace dos_error {
inline constexpr uint16_t invalid_function = 1;
inline constexpr uint16_t file_not_found = 2;
inline constexpr uint16_t path_not_found = 3;
inline constexpr uint16_t too_many_open = 4;
inline constexpr uint16_t access_denied = 5;
inline constexpr uint16_t invalid_handle = 6;
inline constexpr uint16_t arena_trashed = 7;
inline constexpr uint16_t not_enough_memory = 8;
inline constexpr uint16_t invalid_block = 9;
inline constexpr uint16_t invalid_drive = 15;
inline constexpr uint16_t fail_on_int24 = 83;
}  // namespace dos_error

// Fields of the program prefix.
namespace psp {
inline constexpr uint16_t terminate_address = 0x0A;  // offset word, then segment word
inline constexpr uint16_t break_address = 0x0E;
inline constexpr uint16_t critical_error_address = 0x12;
inline constexpr uint16_t parent = 0x16;
inline constexpr uint16_t environment = 0x2C;
inline constexpr uint16_t saved_stack = 0x2E;        // SP word, then SS word
inline constexpr uint16_t command_tail = 0x80;       // length byte, text, CR
}  // namespace psp

class Dos {
public:
    static constexpr uint16_t kernel_segment = 0x0070;  // where DOS's routines and flags live
    static constexpr uint16_t first_arena = 0x0100;
    static constexpr uint16_t memory_top = 0xA000;      // first segment above conventional memory

    Dos(Machine& machine, host::ConsoleIO& console, std::filesystem::path drive_c);
    ~Dos();
    Dos(const Dos&) = delete;
    Dos& operator=(const Dos&) = delete;

    // Sets the DOS vectors and builds the root process (the command shell).
    void install();

    // Program files on drive C:, by name (case-insensitive).
    void add_program(const std::string& name, ProgramFile file);
    // Loads and runs NAME with TAIL from the root shell; the exit code, or
    // nullopt when it could not be loaded.
    std::optional<int> run(const std::string& name, const std::string& tail);
    bool last_run_stayed_resident() const { return last_resident_; }

    // Settings for scenarios.
    void set_version(uint8_t major, uint8_t minor) { version_ = uint16_t(major | (minor << 8)); }
    void set_current_drive(uint8_t drive) { current_drive_ = drive; }  // 0 A:, 2 C:
    // Without drive and leading backslash: "" the root, "GALEB\RUN"; at most 63 characters.
    void set_current_directory(std::string dir);
    void set_free_bytes(std::optional<uint64_t> bytes) { free_bytes_ = bytes; }  // disk space for writes
    void set_drive_not_ready(bool on) { drive_not_ready_ = on; }  // file calls meet a critical error

    // State for scenarios.
    FarPtr busy_flag_address() const { return {kernel_segment, busy_flag_offset}; }
    uint8_t busy_flag() const;
    uint8_t critical_error_flag() const;
    uint16_t current_psp() const { return current_psp_; }
    uint16_t root_psp() const { return root_psp_; }
    FarPtr dta() const { return dta_; }
    uint16_t largest_free_block() const;
    // Allocates a block for the root shell (as 48h); 0 when it does not fit.
    uint16_t allocate_for_root(uint16_t paragraphs);
    bool program_alive(uint16_t psp) const { return programs_.count(psp) != 0; }
    // The loaded copy whose prefix is PSP; nullptr when none.
    Program* program(uint16_t psp) const {
        auto it = programs_.find(psp);
        return it == programs_.end() ? nullptr : it->second.get();
    }

    static constexpr uint16_t critical_error_offset = 0x0010;
    static constexpr uint16_t busy_flag_offset = 0x0011;

private:
    // int 21h and its companions.
    Return call(uint8_t function);
    void console_input(bool echo, bool check_break);
    void take_break();
    void console_status();
    void write_handle();
    void create_file();
    void close_handle();
    void get_current_directory();
    void exec();
    void memory_call(uint8_t function);
    [[noreturn]] void terminate(uint8_t code, std::optional<uint16_t> keep_paragraphs);
    void fail(uint16_t error);
    // Calls int 24h for a drive that is not ready; true when the call is to be retried.
    bool critical_error();
    std::optional<std::filesystem::path> host_directory(const std::string& dos_path, std::string& name) const;

    // Arenas.
    uint16_t allocate(uint16_t paragraphs, uint16_t owner, uint16_t& largest);
    bool free_block(uint16_t segment);
    bool resize_block(uint16_t segment, uint16_t paragraphs, uint16_t& largest);
    void free_owned_by(uint16_t psp);
    void merge_free_arenas();
    uint16_t build_environment(uint16_t parent_env, const std::string& program_path, uint16_t owner);

    Machine& m_;
    host::ConsoleIO& console_;
    std::filesystem::path drive_c_;
    uint16_t version_ = 0x1E03;  // 3.30
    uint8_t current_drive_ = 2;
    std::string current_dir_;
    std::optional<uint64_t> free_bytes_;
    bool drive_not_ready_ = false;
    bool break_pending_ = false;
    std::optional<uint8_t> pending_scan_;  // second code of an extended key
    uint16_t current_psp_ = 0;
    uint16_t root_psp_ = 0;
    FarPtr dta_{};
    FarPtr exec_return_{};
    uint8_t exit_code_ = 0;
    bool last_resident_ = false;
    std::map<std::string, ProgramFile> files_;                 // by upper-case name
    std::map<uint16_t, std::unique_ptr<Program>> programs_;   // by prefix segment
    std::map<uint16_t, uint16_t> code_ranges_;                 // prefix -> last segment of its image
    std::vector<std::unique_ptr<Program>> ended_;             // destroyed after the transfer
    std::map<uint16_t, std::FILE*> handles_;
};

}  // namespace pc
