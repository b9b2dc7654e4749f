// DOS memory arenas: a header paragraph ('M', or 'Z' for the last) holding
// the owner's prefix segment (0 free) and the block's size in paragraphs,
// in front of every block.
#include "pc/dos.hpp"

namespace pc {

namespace {

constexpr uint16_t kind_at = 0, owner_at = 1, size_at = 3;

struct Arena {
    uint16_t header;  // the block starts at header + 1
    uint8_t kind;
    uint16_t owner;
    uint16_t size;
};

Arena read_arena(const Memory& mem, uint16_t header) {
    return {header, mem.read8(header, kind_at), mem.read16(header, owner_at), mem.read16(header, size_at)};
}

void write_arena(Memory& mem, const Arena& a) {
    mem.write8(a.header, kind_at, a.kind);
    mem.write16(a.header, owner_at, a.owner);
    mem.write16(a.header, size_at, a.size);
}

// The size leaves out the header paragraph itself, hence the extra 1.
uint16_t next_header(const Arena& a) { return uint16_t(a.header + 1 + a.size); }

// Splits block A so that it holds PARAGRAPHS; the rest becomes a free block.
void split(Memory& mem, Arena& a, uint16_t paragraphs) {
    // A block that is already small enough is not written at all, so callers must store their own
    // changes to A.
    if (a.size <= paragraphs) return;
    // With A at 1000h, size 100h, split to 40h, the rest gets header 1041h and size BFh: one
    // paragraph goes to its header, and it ends where A ended. It takes over A's kind, so a last
    // block passes on its 'Z'.
    Arena rest{uint16_t(a.header + 1 + paragraphs), a.kind, 0, uint16_t(a.size - paragraphs - 1)};
    write_arena(mem, rest);
    a.kind = 'M';
    a.size = paragraphs;
    write_arena(mem, a);
}

}  // namespace

void Dos::merge_free_arenas() {
    Arena a = read_arena(m_.mem, first_arena);
    while (a.kind == 'M') {
        Arena b = read_arena(m_.mem, next_header(a));
        if (a.owner == 0 && b.owner == 0) {
            // A stays where it is after a merge and can absorb a third free block on the next
            // turn. Taking B's kind ends the walk once the last block is absorbed.
            a.kind = b.kind;
            a.size = uint16_t(a.size + 1 + b.size);
            write_arena(m_.mem, a);
        } else {
            a = b;
        }
    }
}

// Adds up free neighbours without changing memory, so it also works on an unmerged chain: free
// blocks of 10h and 20h side by side count as 31h.
uint16_t Dos::largest_free_block() const {
    uint16_t largest = 0;
    uint16_t run = 0;  // free paragraphs of adjacent free blocks, headers between them included
    Arena a = read_arena(m_.mem, first_arena);
    for (;;) {
        run = a.owner == 0 ? uint16_t(run == 0 ? a.size : run + 1 + a.size) : 0;
        if (run > largest) largest = run;
        if (a.kind != 'M') return largest;
        a = read_arena(m_.mem, next_header(a));
    }
}

// Takes the first block that fits, from the lowest address up, and returns its segment, or 0 when
// none fits. LARGEST is measured before the search, so it is set on success too.
uint16_t Dos::allocate(uint16_t paragraphs, uint16_t owner, uint16_t& largest) {
    merge_free_arenas();
    largest = largest_free_block();
    Arena a = read_arena(m_.mem, first_arena);
    for (;;) {
        if (a.owner == 0 && a.size >= paragraphs) {
            split(m_.mem, a, paragraphs);
            a.owner = owner;
            write_arena(m_.mem, a);
            return uint16_t(a.header + 1);
        }
        if (a.kind != 'M') return 0;
        a = read_arena(m_.mem, next_header(a));
    }
}

bool Dos::free_block(uint16_t segment) {
    Arena a = read_arena(m_.mem, uint16_t(segment - 1));
    if (a.kind != 'M' && a.kind != 'Z') return false;
    // Only the owner changes here; free neighbours are joined by the next allocate or
    // resize_block, which both merge first.
    a.owner = 0;
    write_arena(m_.mem, a);
    return true;
}

bool Dos::resize_block(uint16_t segment, uint16_t paragraphs, uint16_t& largest) {
    // After merging, at most one free block can follow this one, so a look at a single neighbour
    // is enough.
    merge_free_arenas();
    Arena a = read_arena(m_.mem, uint16_t(segment - 1));
    if (a.kind != 'M' && a.kind != 'Z') return false;
    Arena b{};
    bool free_follows = a.kind == 'M' && (b = read_arena(m_.mem, next_header(a))).owner == 0;
    uint16_t available = free_follows ? uint16_t(a.size + 1 + b.size) : a.size;
    if (available < paragraphs) {
        // The block keeps its old size; LARGEST tells how far it could have grown.
        largest = available;
        return false;
    }
    if (free_follows) {  // take the free block that follows
        a.kind = b.kind;
        a.size = available;
        // Stored before the split, which writes nothing when the joined size is exactly the one
        // asked for.
        write_arena(m_.mem, a);
    }
    split(m_.mem, a, paragraphs);
    return true;
}

void Dos::free_owned_by(uint16_t psp) {
    Arena a = read_arena(m_.mem, first_arena);
    for (;;) {
        if (a.owner == psp) {
            a.owner = 0;
            write_arena(m_.mem, a);
        }
        if (a.kind != 'M') return;
        a = read_arena(m_.mem, next_header(a));
    }
}

uint16_t Dos::allocate_for_root(uint16_t paragraphs) {
    uint16_t largest = 0;
    return allocate(paragraphs, root_psp_, largest);
}

void Dos::memory_call(uint8_t function) {
    Cpu& c = m_.cpu;
    uint16_t largest = 0;
    switch (function) {
    case 0x48:
        // Segment 0 stands for failure; BX then returns the largest size the caller could have
        // asked for.
        if (uint16_t seg = allocate(c.bx, current_psp_, largest)) {
            c.ax = seg;
        } else {
            c.bx = largest;
            fail(dos_error::not_enough_memory);
        }
        return;
    case 0x49:
        if (!free_block(c.es)) fail(dos_error::invalid_block);
        return;
    default:  // 4Ah
        if (!resize_block(c.es, c.bx, largest)) {
            c.bx = largest;
            fail(dos_error::not_enough_memory);
        }
        return;
    }
}

}  // namespace pc
