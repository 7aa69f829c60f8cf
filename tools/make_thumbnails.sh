#!/usr/bin/env bash
# Makes the level thumbnails of the level screen from the levels themselves: each level's opening
# frame, rendered headless at thumbnail size, less the time bar at its top, written as
# resources/LevelConfig/LevelImg/<section>/<number>.png. Rerun it whenever levels change or join the
# catalogue; the test ShippedArt fails on a catalogued level without its thumbnail.
#
#   tools/make_thumbnails.sh [--douse PROGRAM] [--jobs N] [LEVEL ...]
#
# With no LEVEL it does the whole catalogue and removes the thumbnails of levels it no longer
# lists. PROGRAM defaults to the dev build (scripts/build dev douse); N levels render at once
# (default 4).
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
douse="" jobs=4 levels=()
while [ $# -gt 0 ]; do
    case "$1" in
        --douse) douse=$(realpath "$2"); shift 2 ;;
        --jobs) jobs=$2; shift 2 ;;
        -h|--help) sed -n '2,12p' "$0"; exit 0 ;;
        *) levels+=("$1"); shift ;;
    esac
done
cd "$repo"
if [ -z "$douse" ]; then
    scripts/build dev douse >/dev/null
    douse=build/dev/douse
fi
whole=0
if [ ${#levels[@]} -eq 0 ]; then
    levels=($(tools/catalogue_levels.py))
    whole=1
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The game's own window shape (9:16) at thumbnail width; each level in a fresh data folder, so no
# player's progress or offers show.
export douse scratch
printf '%s\n' "${levels[@]}" | xargs -P "$jobs" -I{} sh -c '
    "$douse" --headless --window 240x427 --data-dir "$scratch/{}" --scene {} --seconds 0.05 \
        --screenshot "$scratch/{}.png" >"$scratch/{}.log" 2>&1 || { cat "$scratch/{}.log" >&2; exit 255; }'

python3 - "$scratch" "$whole" "${levels[@]}" <<'EOF'
import pathlib
import sys

sys.path.insert(0, "tools")
from pngsheet import read_png, write_png

# The time bar and pause button take the top 36 rows of a 427-row frame.
HUD_ROWS = 36
scratch, whole, levels = pathlib.Path(sys.argv[1]), sys.argv[2] == "1", sys.argv[3:]
out = pathlib.Path("resources/LevelConfig/LevelImg")
made = set()
for level in levels:
    section, number = level.rsplit("_", 1)
    width, height, rows = read_png(scratch / f"{level}.png")
    target = out / section / f"{number}.png"
    target.parent.mkdir(parents=True, exist_ok=True)
    write_png(target, width, height - HUD_ROWS, b"".join(rows[HUD_ROWS:]))
    made.add(target)
    print(target)
if whole:
    for stale in sorted(set(out.glob("*/*.png")) - made):
        stale.unlink()
        print("removed", stale)
EOF
