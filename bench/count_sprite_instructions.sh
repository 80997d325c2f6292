#!/bin/sh
# Instructions the game thread executes per frame of the sprite scene, engine against raw SDL, counted by
# callgrind (repeatable, unlike the clock on a shared machine), printed under the timing benchmark's ratios.
# Usage: count_sprite_instructions.sh [build dir] [frames]
set -eu
build=${1:-build}
frames=${2:-20}
driver="$build/bench/bench_sprite_instructions"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
run() {
    valgrind --tool=callgrind --collect-atstart=no --separate-threads=yes \
        --callgrind-out-file="$out/$1.out" "$driver" "$1" "$frames" >/dev/null 2>"$out/$1.log" ||
        { cat "$out/$1.log" >&2; exit 1; }
}
# The game thread is the first; the rasteriser's own threads do the same work for both sides.
count() { awk '/^(summary|totals):/ { print $2; exit }' "$out/$1.out-01"; }
# Both sides at once: under valgrind each takes about a minute plus a few seconds a frame.
run engine & e=$!
run raw & r=$!
wait $e
wait $r
engine=$(count engine)
raw=$(count raw)
"$build/bench/bench_engine_sprites" --seconds 1 2>/dev/null || true
awk -v e="$engine" -v r="$raw" -v n="$frames" 'BEGIN {
    printf "game thread instructions a frame: engine %.0f, raw SDL %.0f: ratio %.3f x raw\n", e / n, r / n, e / r }'
