#!/usr/bin/env bash
# Builds the suite and runs every test. Usage: scripts/test.sh [build-dir] [extra cmake options...]
# The tests take an installed GoogleTest, else build the sources of Debian's
# googletest package (/usr/src/googletest); a run without tests fails.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shift || true
cmake -S . -B "$build" "$@" >/dev/null
cmake --build "$build" -j "$(nproc)"
ctest --test-dir "$build" --output-on-failure --no-tests=error -j "$(nproc)"
