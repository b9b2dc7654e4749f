// The I/O port space: devices register a reader and a writer per port.
// Reading a port nobody answers gives FFh; writing one is ignored.
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>

namespace pc {

class Ports {
public:
    using Reader = std::function<uint8_t()>;
    using Writer = std::function<void(uint8_t)>;

    void on_read(uint16_t port, Reader reader) { readers_[port] = std::move(reader); }
    void on_write(uint16_t port, Writer writer) { writers_[port] = std::move(writer); }

    uint8_t in(uint16_t port);
    void out(uint16_t port, uint8_t value);

private:
    std::unordered_map<uint16_t, Reader> readers_;
    std::unordered_map<uint16_t, Writer> writers_;
};

}  // namespace pc
