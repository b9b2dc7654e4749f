/*
 * Runs pagela_main under the shared process runner, whose result is the exit status.
 */
#include "common/runtime.hpp"
#include "pagela/message_page.hpp"

int main(int argc, char** argv) { return rec::run_process(argc, argv, pagela_main); }
