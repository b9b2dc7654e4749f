#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, ASan, UBSan) and runs each
# for SECONDS on a copy of its seed corpus, all at once; fails when one of
# them finds a fault. Usage: scripts/fuzz.sh [seconds] [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=${2:-build-fuzz}
cmake -S . -B "$build" -DSUITE_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j "$(nproc)" --target fuzz
fuzz=$(cd "$build/fuzz" && pwd)
runs=$(mktemp -d "${TMPDIR:-/tmp}/suite-fuzz-runs.XXXXXX")
# The targets' scratch directories: in memory where there is room.
scratch=${TMPDIR:-/tmp}
[[ -d /dev/shm && -w /dev/shm ]] && scratch=/dev/shm

pids=()
names=()
for target in "$fuzz"/fuzz_*; do
    [[ -x $target && -f $target ]] || continue
    name=${target##*/fuzz_}
    mkdir -p "$runs/$name/corpus" "$runs/$name/found"
    cp -r "$fuzz/seeds/$name/." "$runs/$name/corpus/" 2>/dev/null || true
    (cd "$runs/$name/found" &&
        TMPDIR=$scratch exec "$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
            "$runs/$name/corpus" >"$runs/$name/log" 2>&1) &
    pids+=($!)
    names+=("$name")
done

failed=0
for i in "${!pids[@]}"; do
    name=${names[$i]}
    if wait "${pids[$i]}"; then
        printf '%-18s ok   %s\n' "$name" "$(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$runs/$name/log" | grep -o '[0-9]*$') runs"
    else
        failed=1
        printf '%-18s FAULT, input kept in %s\n' "$name" "$runs/$name/found"
        grep -E -m8 'suite fuzz:|ERROR:|SUMMARY:|runtime error' "$runs/$name/log" | sed 's/^/    /'
    fi
done
if [[ $failed == 0 ]]; then
    rm -rf "$runs"
    echo "Every fuzz target ran ${seconds} s without a fault."
else
    echo "Logs and the inputs that failed are in $runs." >&2
    exit 1
fi
