// Code page 437, the character set of the PC text screen, translated to UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace host {

// Bytes below 128 stay as they are; every byte from 128 up becomes the UTF-8
// form of its code page 437 character.
std::string cp437_to_utf8(std::string_view bytes);

}  // namespace host
