#!/usr/bin/env bash
# Cold start of the desktop game: starts `ridgefire --scene SCENE --frames 2`
# in a window RUNS times, each in a fresh data folder, and prints the median
# and worst time from the start of the process to the first frame shown (the
# game logs it as "first frame shown N ms after the start"). With no display,
# it runs under a virtual one (xvfb-run, from the xvfb package).
#   bench/cold_start.sh [build/release/app/ridgefire] [SCENE] [RUNS]
set -euo pipefail
exe=${1:-build/release/app/ridgefire}
scene=${2:-MainMenu}
runs=${3:-11}
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${RIDGEFIRE_UNDER_XVFB:-}" ]]; then
  RIDGEFIRE_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$exe" "$scene" "$runs"
fi
times=()
for ((i = 0; i < runs; i++)); do
  data=$(mktemp -d)
  SDL_AUDIODRIVER=dummy "$exe" --scene "$scene" --frames 2 --data-dir "$data" >/dev/null 2>&1 || true
  ms=$(sed -n 's/.*first frame shown \([0-9]*\) ms after the start.*/\1/p' "$data/ridgefire.log" | head -1)
  rm -rf "$data"
  [[ -n "$ms" ]] && times+=("$ms")
done
if [[ ${#times[@]} -eq 0 ]]; then
  echo "cold start $scene: no run showed a frame" >&2
  exit 1
fi
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
n=${#sorted[@]}
echo "cold start $scene: median ${sorted[$((n / 2))]} ms, worst ${sorted[$((n - 1))]} ms to the first frame shown over $n runs"
