// The VIDKAPTR program as a process of its own: the grabber runs in an
// emulated PC whose drive C: is the current directory, with the console as
// its keyboard and screen. Its residency lasts only as long as that machine,
// which is this process: once the installer has ended resident, nothing
// further runs in the machine and the process ends with it.
#pragma once

#include "common/runtime.hpp"

int vidkaptr_main(rec::Runtime& rt);
