#!/usr/bin/env bash
# Builds the fuzz targets' seed corpora in OUT, one folder per target: the
# committed seeds of fuzz/seeds/, and seeds cut from a run of the model chain
# on examples/basin with the built programs in BIN (each program's seed holds
# the files it found there, its argument and what was typed).
# Usage: make_seeds.sh BIN OUT
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=$(cd "$1" && pwd)
out=$2
rm -rf "$out"
mkdir -p "$out"
cp -r "$here/seeds/." "$out/"
out=$(cd "$out" && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/suite-seeds.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp "$here/../examples/basin/"* "$work"
cd "$work"

# Sections of the split format (README.md): files of the current directory,
# one argument, typed input.
files() { for f in "$@"; do printf '%%%% file %s\n' "$f"; cat "$f"; done; }
arg() { printf '%%%% arg %s\n' "$1"; }
typed() { printf '%%%% input\n'; printf '%b' "$1"; }
# seed TARGET NAME: the sections on standard input become one seed.
seed() { mkdir -p "$out/$1"; cat >"$out/$1/$2"; }

basin_in="DOMAIN.AUX BASIN.DAT IZVOR.AUX INDCOL.DAT"
{ files $basin_in; typed '\ny\n'; } | seed topoprep basin
{ files $basin_in; printf '%%%% file OPBOUN.AUX\n'; typed 'n\n'; } | seed topoprep basin-abort
printf '\ny\n' | "$bin/topoprep" >/dev/null
rm -f LEGEND.AUX

setup_in="DOMAIN.AUX BASIN.DAT ADJUST.AUX OPIER.AUX TEMEL2.AUX GALEBRIS.AUX INDCOL.DAT SLOJ.AUX"
{ files $setup_in; arg 0; typed '\n'; } | seed windprep_setup basin
{ files ${setup_in/TEMEL2.AUX/}; arg 0; typed '\n'; } | seed windprep_setup basin-without-base-flow
printf '\n' | "$bin/windprep" 0 >/dev/null

{ files PARAMS.AUX ADJUST.AUX OPIER.AUX DESNA.AUX; } | seed bandsolve basin
cp PARAMS.AUX PARAMS.KEEP
"$bin/bandsolve" >/dev/null
{ files PARAMS.AUX ADJUST.AUX OPIER.AUX SLOJ.AUX TEMEL2.AUX RJESE.AUX; } | seed currentfield basin
"$bin/currentfield" >/dev/null

scaling_in="DOMAIN.AUX BASIN.DAT ADJUST.AUX OPIER.AUX GALEBRIS.AUX INDCOL.DAT DRAGA1.AUX DRAGA2.AUX DRAGA.AUX"
{ files $scaling_in; arg ''; typed 'y\n1.5\n'; } | seed windprep_scaling basin
{ files $scaling_in; arg ''; typed 'n'; } | seed windprep_scaling basin-unscaled

{ files ADJUST.AUX OPIER.AUX; } | seed mesh_files basin
for f in ADJUST.AUX TEMEL2.AUX RJESE.AUX DESNA.AUX DRAGA1.AUX; do
    { printf '%%%% file RECORDS.AUX\n'; cat "$f"; } | seed records_fixed "basin-$f"
done
for f in DOMAIN.AUX INDCOL.DAT OPIER.AUX PARAMS.KEEP SLOJ.AUX; do
    { printf '%%%% file RECORDS.AUX\n'; cat "$f"; } | seed records_free "basin-$f"
done
