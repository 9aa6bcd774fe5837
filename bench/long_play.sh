#!/usr/bin/env bash
# Long play: the autoplay bot plays headless for HOURS of game time (6 by
# default, at 60 frames a second of game time, as fast as the machine runs
# them) in a fresh data folder, then prints what --stats reports: frame times
# on the wall clock (loading frames included), resident memory after the first
# level and at the end, its peak, and the live objects at each scene start.
#   bench/long_play.sh [build/release/app/ridgefire] [HOURS] [SEED]
set -euo pipefail
exe=${1:-build/release/app/ridgefire}
hours=${2:-6}
seed=${3:-2}
frames=$(awk -v h="$hours" 'BEGIN { printf "%d", h * 3600 * 60 }')
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
start=$(date +%s)
"$exe" --headless --autoplay --seed "$seed" --frames "$frames" --stats --data-dir "$data" --log-level error \
  > "$data/out.txt"
end=$(date +%s)
levels=$(grep -c '^level ' "$data/out.txt" || true)
wins=$(grep -c '^level .*: complete' "$data/out.txt" || true)
echo "long play: $hours h of game time ($frames frames) in $((end - start)) s; $levels level outcomes, $wins wins"
grep '^stats:' "$data/out.txt"
