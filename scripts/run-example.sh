#!/usr/bin/env bash
# Builds the suite and runs the whole model chain on a copy of the bundled
# example basin (examples/basin) in a fresh temporary directory:
#   topoprep       mean depth from the depth samples; the sampling points are shown
#   windprep 0     knots, right-hand sides, wind field, run parameters
#   bandsolve      the band system solved for both right-hand sides
#   currentfield   stream functions and the velocity grids DRAGA1/DRAGA2/DRAGA.AUX
#   windprep 1     the boundary-flow current scaled by 1.5 and the wind current added
# Each program gets the answers a user would type. Usage: scripts/run-example.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

echo "Building the suite in $build ..."
log=$(mktemp)
if ! { cmake -S . -B "$build" && cmake --build "$build" -j "$(nproc)"; } >"$log" 2>&1; then
    cat "$log"
    echo "The build failed." >&2
    exit 1
fi
rm -f "$log"
bin=$(cd "$build/bin" && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/basin-run.XXXXXX")
cp examples/basin/* "$work"
cd "$work"

# run NAME ANSWERS WHAT-IS-TYPED [ARGS...]: one program of the chain with its typed answers.
run() {
    local name=$1 answers=$2 typed=$3
    shift 3
    printf '\n===== %s %s   (typed: %s)\n' "$name" "$*" "$typed"
    printf '%b' "$answers" | "$bin/$name" "$@"
    echo
}

run topoprep '\ny\n' "Enter after the warning, Y to show the sampling points"
# topoprep's legend of the sampling points must go before windprep writes its own.
rm -f LEGEND.AUX
run windprep '\n' "Enter on the interpolation notice" 0
run bandsolve '' "nothing"
run currentfield '' "nothing"
run windprep 'y\n1.5\n' "Y to scale, Enter, the factor 1.5" 1

for f in DRAGA.AUX RJESE.AUX; do
    [[ -f $f ]] || { echo "The chain did not get to $f; see the messages above." >&2; exit 1; }
done

describe() {
    case $1 in
        SLOJ.AUX) echo "mean depth of the flat bottom, $(tr -d ' \r\n' <SLOJ.AUX) m" ;;
        MEASUR.AUX) echo "accepted depth samples in grid coordinates" ;;
        TOCKE.AUX) echo "sampling points for the drawing program" ;;
        CRTEZ.AUX) echo "outline of the frame mask for the drawing program" ;;
        DESNA.AUX) echo "right-hand sides: boundary flow, then wind" ;;
        REZUL.AUX) echo "wind speed field" ;;
        LEGEND.AUX) echo "legend of the wind speed field" ;;
        RJESE.AUX) echo "solutions of the band system" ;;
        DRAGA.AUX) echo "velocity grid: 1.5 x boundary-flow current + wind current" ;;
    esac
}

echo
echo "The model chain ran in $work and wrote:"
for f in SLOJ.AUX MEASUR.AUX TOCKE.AUX CRTEZ.AUX DESNA.AUX REZUL.AUX LEGEND.AUX RJESE.AUX DRAGA.AUX; do
    [[ -f $f ]] && printf '  %-11s %7d bytes  %s\n' "$f" "$(wc -c <"$f")" "$(describe "$f")"
done
echo "(PARAMS.AUX was consumed by currentfield, DRAGA1.AUX and DRAGA2.AUX by windprep 1.)"
echo "Per mesh row DRAGA.AUX holds the first velocity components, then the second, ten to a line."
