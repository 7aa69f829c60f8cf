#!/usr/bin/env bash
# Renders every level of the catalogue through the game itself (headless) and lays the frames out
# as two contact sheets: the opening frames and the won frames (the recorded solution's last frame),
# each tile labelled with the level's name; a won frame's label also gives the recording's result
# ("won 3"), so a recording that no longer wins shows as "lost" or "not finished".
#
#   tools/level_sheet.sh [--out DIR] [--douse PROGRAM] [--jobs N] [LEVEL ...]
#
# Writes DIR/levels-start.png and DIR/levels-won.png (DIR defaults to out/), for the given levels or
# the whole catalogue, and each frame at full size as DIR/levels/<level>-start.png and -end.png.
# PROGRAM defaults to the dev build (scripts/build dev douse); N levels play at once (default 4).
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
out=$repo/out douse="" jobs=4 levels=()
while [ $# -gt 0 ]; do
    case "$1" in
        --out) out=$(realpath -m "$2"); shift 2 ;;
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
if [ ${#levels[@]} -eq 0 ]; then
    # The catalogue: one section a line, its levels NAME_<number>.
    levels=($(python3 - <<'EOF'
import json
for line in open("resources/LevelConfig/sectionConfig.txt"):
    if line.strip():
        section = json.loads(line)
        print(" ".join(f"{section['name']}_{n}" for n in section["sceneName"]))
EOF
    ))
fi
frames=$out/levels
mkdir -p "$frames"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Each level plays its recording in a data folder of its own; its result line goes beside its frames.
export douse frames scratch
printf '%s\n' "${levels[@]}" | xargs -P "$jobs" -I{} sh -c '
    # Exit status 1 is a recording that did not win: its tile says so. Anything else is an error.
    "$douse" --headless --data-dir "$scratch/{}" --level {} --play-recording --screenshot "$frames/{}.png" \
        >"$scratch/{}.result" 2>"$scratch/{}.log"
    status=$?
    [ $status -le 1 ] || { cat "$scratch/{}.log" >&2; exit 255; }'

start=() won=()
for level in "${levels[@]}"; do
    result=$(cat "$scratch/$level.result")
    start+=("$frames/$level-start.png=$level")
    won+=("$frames/$level-end.png=$level $result")
done
python3 tools/pngsheet.py "$out/levels-start.png" --columns 10 --width 216 "${start[@]}"
python3 tools/pngsheet.py "$out/levels-won.png" --columns 10 --width 216 "${won[@]}"
echo "$out/levels-start.png"
echo "$out/levels-won.png"
