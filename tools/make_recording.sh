#!/usr/bin/env bash
# Makes a level's recorded solution from a short tap script, replays it and prints the result
# ("won 3", "lost" or "not finished"). Only a recording that wins goes to
# resources/Hints/Release/<section>/<level>.txt; one that does not leaves the old file as it was.
#
#   tools/make_recording.sh TAPS.txt [DOUSE]
#
# TAPS.txt names the level and its taps, one a line ('#' starts a comment):
#   level fall_3
#   1 sprites/ramp             at 1 s of game time, tap the prop at that path
#   2 sprites/board
#   7 balloon sprites/gen      at 7 s, tap the balloon that generator has made
#   8 #3                       a prop (or after "balloon" a generator) by its index, as test mode
#                              records them
#   9 sprites/slider/handle drag 1.5
#                              at 9 s, drag that movable prop 1.5 along its track (toward its end;
#                              a negative distance toward its start), from where it is at the press
# DOUSE defaults to the dev build (scripts/build dev douse).
set -euo pipefail
taps=$(realpath "$1")
douse=${2:+$(realpath "$2")}
cd "$(dirname "$0")/.."
if [ -z "$douse" ]; then
    scripts/build dev douse
    douse=build/dev/douse
fi
exec "$douse" --headless --resources resources --make-recording "$taps"
