#!/usr/bin/env bash
# Times the whole model chain (topoprep, windprep 0, bandsolve, currentfield,
# windprep 1) on the largest input with two builds, alternating their runs in
# one loop, checks that both wrote the same bytes, and prints the ratio of the
# median times (new / base).
# BASE is a directory of built programs, or a commit, which is then checked
# out and built in a temporary directory first.
# Usage: scripts/chain-ratio.sh BASE NEW_BINDIR [ROUNDS]
#   e.g. scripts/chain-ratio.sh 1f99ad4 build/bin
set -euo pipefail
usage="usage: chain-ratio.sh BASE_BINDIR_OR_COMMIT NEW_BINDIR [ROUNDS]"
new=$(cd "${2:?$usage}" && pwd)
rounds=${3:-20}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
cleanup() {
    [ -d "$work/base-src" ] && git -C "$here" worktree remove --force "$work/base-src"
    rm -rf "$work"
}
trap cleanup EXIT
if [ -d "${1:?$usage}" ]; then
    base=$(cd "$1" && pwd)
else
    echo "building $1 in $work/base-src ..."
    git -C "$here" worktree add --detach "$work/base-src" "$1" >/dev/null 2>&1
    cmake -S "$work/base-src" -B "$work/base-build" >/dev/null
    cmake --build "$work/base-build" -j "$(nproc)" --target topoprep windprep bandsolve currentfield >/dev/null
    base=$work/base-build/bin
fi
"$here/largest-input.sh" "$work/input"

# chain BINDIR DIR: the chain with a user's answers, console to DIR/console.
chain() {
    local bin=$1 dir=$2
    rm -rf "$dir" && cp -r "$work/input" "$dir" && cd "$dir"
    {
        printf '\ny\n' | "$bin/topoprep"; rm -f LEGEND.AUX
        printf '\n' | "$bin/windprep" 0
        "$bin/bandsolve" </dev/null
        "$bin/currentfield" </dev/null
        printf 'y\n1.5\n' | "$bin/windprep" 1
    } >"$dir.console" 2>&1
    cd "$work"
}

# Microseconds of one chain run of BINDIR in DIR.
timed() {
    local t0 t1
    t0=$(date +%s%N)
    chain "$1" "$2"
    t1=$(date +%s%N)
    echo $(((t1 - t0) / 1000))
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: >"$work/base.times"
: >"$work/new.times"
for ((k = 0; k < rounds; ++k)); do
    timed "$base" "$work/base" >>"$work/base.times"
    timed "$new" "$work/new" >>"$work/new.times"
done
if ! diff -r "$work/base" "$work/new" >/dev/null || ! cmp -s "$work/base.console" "$work/new.console"; then
    echo "the two builds wrote different bytes" >&2
    exit 1
fi
b=$(median <"$work/base.times")
n=$(median <"$work/new.times")
awk -v b="$b" -v n="$n" -v r="$rounds" 'BEGIN {
    printf "whole chain, median of %d alternating runs: base %.1f ms, new %.1f ms, new/base %.2f\n", r, b / 1000, n / 1000, n / b }'
