#!/usr/bin/env bash
# Builds the suite. (The run of the model chain on the bundled example comes with the example.)
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build >/dev/null
cmake --build build -j "$(nproc)"
