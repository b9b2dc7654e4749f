// PAGELA: shows one group of prepared sentences from RECENICE.AUX in a
// double-line box and, by the group's wait flag, waits for Enter.
#pragma once

#include "common/runtime.hpp"

int pagela_main(rec::Runtime& rt);
