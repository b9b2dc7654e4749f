#!/usr/bin/env bash
# Writes the largest model input the capacities allow into DIR: 600 depth
# samples, a mesh of 61 rows and 45 columns whose last row is dry from column
# 9, so 2500 knots, half bandwidth 45 and, with one right-hand side, a band
# store of 46 x 2500 = 115000 entries. No base stream function, no obstacles.
# Usage: scripts/largest-input.sh DIR
set -euo pipefail
dir=${1:?usage: largest-input.sh DIR}
mkdir -p "$dir"
cd "$dir"
rows=61 columns=45 wet_last=8

crlf() { sed 's/$/\r/'; }
mask() {
    local i
    for ((i = 1; i <= rows; ++i)); do
        if ((i == rows)); then
            printf '%s%s\n' "$(printf '1%.0s' $(seq $wet_last))" "$(printf '0%.0s' $(seq $((columns - wet_last))))"
        else
            printf '1%.0s' $(seq $columns); printf '\n'
        fi
    done
}

printf 'BASIN.DAT\n1 1 1.0 0.0 1.0\n0.0 0.0 0.0\n' | crlf >DOMAIN.AUX
{ printf '%s %s 0 0.0 6000.0 0.0\n0\n' $rows $columns; mask; } | crlf >IZVOR.AUX
{ printf '%s %s 100.0 100.0\n1\n' $rows $columns; mask; } | crlf >ADJUST.AUX
{
    echo "Largest basin: 600 depth samples and the wind"
    awk 'BEGIN { for (k = 0; k < 600; ++k) printf "H, %.1f, %.1f, %.2f\n", 50 + (k % 30) * 200, 75 + int(k / 30) * 210, 5 + (k * 37) % 400 / 10 }'
    printf 'WD 1.0 0.5\nWP 4.0 6.0 9.0\nWB 0.0025\nWS 0.0013\nWf 0.0001\n'
} | crlf >BASIN.DAT
: >GALEBRIS.AUX
printf '1 15\n' | crlf >INDCOL.DAT
