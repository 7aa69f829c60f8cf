#!/usr/bin/env bash
# How long the level analyser takes over the whole catalogue: `--analyze all` with 15 and with 2
# workers, and the CI check's sampling (`--ci`) with 2, on the release build. The analysis itself
# repeats exactly from run to run; the times depend on what else the machine is doing.
#
#   tools/time_analysis.sh [--douse PROGRAM] [WORKERS ...]     (default workers: 15 2)
#
# PROGRAM defaults to the release build (scripts/build release douse).
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
douse="" workers=()
while [ $# -gt 0 ]; do
    case "$1" in
        --douse) douse=$(realpath "$2"); shift 2 ;;
        -h|--help) sed -n '2,8p' "$0"; exit 0 ;;
        *) workers+=("$1"); shift ;;
    esac
done
[ ${#workers[@]} -gt 0 ] || workers=(15 2)
cd "$repo"
if [ -z "$douse" ]; then
    scripts/build release douse >/dev/null
    douse=build/release/douse
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Runs one analysis; prints its wall-clock and CPU seconds.
measure() {
    local label=$1
    shift
    python3 - "$label" "$scratch/log" "$douse" --headless --data-dir "$scratch/data" --analyze all \
        --json "$scratch/analysis.json" "$@" <<'EOF'
import os, subprocess, sys, time
label, log, command = sys.argv[1], sys.argv[2], sys.argv[3:]
started = time.monotonic()
with open(log, "w") as err:
    status = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=err).returncode
wall = time.monotonic() - started
if status not in (0, 1):  # 1: goals missed, which is not the point here
    sys.stderr.write(open(log).read())
    sys.exit(1)
t = os.times()
print(f"{label:<32} {wall:7.1f} s  (cpu {t.children_user + t.children_system:.1f} s)")
EOF
}
levels=$(python3 -c 'import json; print(sum(len(json.loads(l)["sceneName"])
    for l in open("resources/LevelConfig/sectionConfig.txt") if l.strip()))')
echo "catalogue: $levels levels; $(nproc) cores"
for n in "${workers[@]}"; do measure "--analyze all, $n workers" --jobs "$n"; done
measure "--analyze all --ci, 2 workers" --ci --jobs 2
