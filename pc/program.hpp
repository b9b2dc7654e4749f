// A program file of the emulated PC's drive: the image DOS loads and the
// native code that comes to life with it.
//
// Loading takes the largest free memory block. It holds, one after another:
// the 256-byte program prefix, the code segment (CODE bytes, then zeros up
// to code_bytes) and the data segment (DATA bytes, then zeros up to
// data_bytes); the stack segment is the data segment, its pointer at the top
// of the 64 KiB segment or of the block, whichever is lower. The program
// starts with DS = ES = its prefix, SS:SP as above, CS:IP at code:0000.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pc {

class Machine;

struct LoadedImage {
    uint16_t psp = 0;
    uint16_t code_segment = 0;
    uint16_t data_segment = 0;
    uint16_t block_paragraphs = 0;  // size of the memory block from the prefix
};

// One loaded copy. Its routines are bound in its own code segment; the copy
// lives until DOS releases its memory.
class Program {
public:
    virtual ~Program() = default;
    // main: the result is the exit code given to DOS function 4Ch.
    virtual int run(Machine& machine) = 0;
};

struct ProgramFile {
    std::vector<uint8_t> code;  // the code segment's bytes (the resident banner ...)
    uint16_t code_bytes = 0;
    std::vector<uint8_t> data;  // initialised data
    uint16_t data_bytes = 0;    // static data in all, the heap starts above it
    std::function<std::unique_ptr<Program>(Machine&, const LoadedImage&)> load;
};

}  // namespace pc
