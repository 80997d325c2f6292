#!/bin/sh
# Instructions the game thread executes per frame of the sprite scene, engine against raw SDL, counted by
# callgrind (repeatable, unlike the clock on a shared machine). Usage: count_sprite_instructions.sh [build dir] [frames]
set -eu
build=${1:-build}
frames=${2:-40}
driver="$build/bench/bench_sprite_instructions"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
count() {
    valgrind --tool=callgrind --collect-atstart=no --separate-threads=yes \
        --callgrind-out-file="$out/$1.out" "$driver" "$1" "$frames" >/dev/null 2>"$out/$1.log"
    # The game thread is the first; the rasteriser's own threads do the same work for both sides.
    awk '/^(summary|totals):/ { print $2; exit }' "$out/$1.out-01"
}
engine=$(count engine)
raw=$(count raw)
awk -v e="$engine" -v r="$raw" -v n="$frames" 'BEGIN {
    printf "game thread instructions a frame: engine %.0f, raw SDL %.0f: ratio %.3f x raw\n", e / n, r / n, e / r }'
