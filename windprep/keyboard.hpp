// windprep's keyboard routines over the BIOS key service. A key code is the
// key's character code, or for an extended key (function and cursor keys) its
// scan code with the top bit set. No key is echoed.
#pragma once

namespace rec { class Runtime; }

namespace windprep {

// Waits for a key and stores its code. The end of the input stops the
// program with the end-of-input error of the console.
void get_key(rec::Runtime& rt, unsigned char& key);
// Takes keys until one with the code held in KEY arrives; KEY is unchanged.
void wait_for_key(rec::Runtime& rt, const unsigned char& key);
// 0 when no key is waiting, else takes the key and stores its code.
void poll_key(rec::Runtime& rt, unsigned char& key);

}  // namespace windprep
