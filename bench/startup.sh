#!/usr/bin/env bash
# Whole-process start-up: runs `ridgefire --headless --scene SCENE --frames 1`
# RUNS times in a fresh data folder and prints the median and worst wall time.
#   bench/startup.sh [build/release/app/ridgefire] [SCENE] [RUNS]
set -euo pipefail
exe=${1:-build/release/app/ridgefire}
scene=${2:-Empty}
runs=${3:-21}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
times=()
for ((i = 0; i < runs; i++)); do
  start=$(date +%s%N)
  "$exe" --headless --scene "$scene" --frames 1 --data-dir "$data" --log-level error >/dev/null
  end=$(date +%s%N)
  times+=($(( (end - start) / 1000 )))
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
median=${sorted[$((runs / 2))]}
worst=${sorted[$((runs - 1))]}
awk -v s="$scene" -v m="$median" -v w="$worst" -v n="$runs" \
  'BEGIN { printf "startup %s: median %.1f ms, worst %.1f ms over %d runs\n", s, m / 1000, w / 1000, n }'
