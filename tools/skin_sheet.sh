#!/usr/bin/env bash
# Renders the man's skins through the game itself and lays them out as two contact sheets: every
# skin on the man, standing, and every skin's icon, each labelled with its id.
#
#   tools/skin_sheet.sh [--level NAME] [--out DIR] [--douse PROGRAM] [ID ...]
#
# Writes DIR/skins.png and DIR/icons.png (DIR defaults to out/), for the given ids or all forty,
# and each shot at full size as DIR/men/<id>.png and DIR/icons/<id>.png.
# With --level, also DIR/<level>_man<id>.png: that level after one second with the man wearing
# each of the ids, to see a skin at play size among the props. PROGRAM defaults to the dev build
# (scripts/build dev douse).
#
# The game reads a scratch copy of resources/ (links, plus generated scenes, or a man template
# whose sprites point into one skin's folder), so nothing shipped is touched.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
out=$repo/out level="" douse="" ids=()
while [ $# -gt 0 ]; do
    case "$1" in
        --out) out=$(realpath -m "$2"); shift 2 ;;
        --level) level=$2; shift 2 ;;
        --douse) douse=$(realpath "$2"); shift 2 ;;
        -h|--help) sed -n '2,14p' "$0"; exit 0 ;;
        *) ids+=("$1"); shift ;;
    esac
done
[ ${#ids[@]} -gt 0 ] || ids=($(seq 0 39))
cd "$repo"
if [ -z "$douse" ]; then
    scripts/build dev douse >/dev/null
    douse=build/dev/douse
fi
mkdir -p "$out"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# A resource root of links to the shipped one; Scenes/ and Prefabs/ are folders of links, so that
# generated files can sit beside the shipped ones.
overlay() {
    local root=$1 entry f
    mkdir -p "$root"
    for entry in resources/*; do
        case "${entry##*/}" in
            Scenes|Prefabs)
                mkdir -p "$root/${entry##*/}"
                for f in "$entry"/*; do ln -s "$PWD/$f" "$root/${entry##*/}/"; done ;;
            *) ln -s "$PWD/$entry" "$root/" ;;
        esac
    done
}

# Runs a batch of automation commands; a failed run or any answer but ok stops the tool, with the
# game's log.
automate() {
    local root=$1 size=$2
    if ! "$douse" --headless --automate --resources "$root" --window "$size" --data-dir "$root.data" \
        <"$root.cmds" >"$root.answers" 2>"$root.log" || grep -v '^{"ok":true' "$root.answers"; then
        cat "$root.log" >&2
        echo "skin_sheet: the game failed on the commands above" >&2
        exit 1
    fi
}

overlay "$scratch/men"
overlay "$scratch/icons"
# The scenes and the commands that screenshot them. A man scene holds the man's sprites as his
# template poses them, with the physics left out so that he stands still.
python3 - "$scratch" "${ids[@]}" <<'EOF'
import json, os, sys

scratch, ids = sys.argv[1], sys.argv[2:]
man = json.load(open("resources/Prefabs/Man.json"))

def camera(size):
    return {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0.25],
            "components": [{"type": "Camera", "orthographicSize": size, "backgroundColor": "#9ed8f5"}]}

def sprites_only(obj, skin):
    copy = {k: v for k, v in obj.items() if k in ("name", "position", "rotation", "scale")}
    copy["components"] = [dict(c, sprite=c["sprite"].replace("Man/man0/", f"Man/man{skin}/"))
                          for c in obj.get("components", []) if c["type"] == "SpriteRenderer"]
    copy["children"] = [sprites_only(child, skin) for child in obj.get("children", [])]
    return copy

for root in ("men", "icons"):
    with open(os.path.join(scratch, root + ".cmds"), "w") as cmds:
        for skin in ids:
            name = f"skinsheet_{skin}"
            if root == "men":
                objects = [camera(1.4), dict(sprites_only(man, skin), name="Man")]
            else:
                objects = [camera(0.6), {"name": "icon", "position": [0, 0.25], "components": [
                    {"type": "SpriteRenderer", "sprite": f"Man/man{skin}/shortcut"}]}]
            with open(os.path.join(scratch, root, "Scenes", name + ".json"), "w") as f:
                json.dump({"objects": objects}, f)
            for cmd in ({"cmd": "load", "scene": name}, {"cmd": "advance", "seconds": 0.1},
                        {"cmd": "screenshot", "file": os.path.join(scratch, root, f"{skin}.png")}):
                print(json.dumps(cmd), file=cmds)
EOF
automate "$scratch/men" 360x504
automate "$scratch/icons" 240x240

men=() icons=()
mkdir -p "$out/men" "$out/icons"
for id in "${ids[@]}"; do
    cp "$scratch/men/$id.png" "$out/men/$id.png"
    cp "$scratch/icons/$id.png" "$out/icons/$id.png"
    men+=("$out/men/$id.png=$id")
    icons+=("$out/icons/$id.png=$id")
done
python3 tools/pngsheet.py "$out/skins.png" --columns 8 --width 180 "${men[@]}"
python3 tools/pngsheet.py "$out/icons.png" --columns 8 --width 120 "${icons[@]}"
echo "$out/skins.png"
echo "$out/icons.png"

if [ -n "$level" ]; then
    for id in "${ids[@]}"; do
        root="$scratch/level$id"
        overlay "$root"
        rm "$root/Prefabs/Man.json"
        sed "s#Man/man0/#Man/man$id/#g" resources/Prefabs/Man.json >"$root/Prefabs/Man.json"
        "$douse" --headless --resources "$root" --data-dir "$root.data" \
            --scene "$level" --seconds 1 --screenshot "$out/${level}_man$id.png" 2>"$root.log" ||
            { cat "$root.log" >&2; exit 1; }
        echo "$out/${level}_man$id.png"
    done
fi
