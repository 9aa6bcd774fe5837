#!/usr/bin/env bash
# The bot playing in a window, uncapped: by default six classic levels from
# the main menu (vsync and the frame cap off through the window's own keys,
# "Desktop.VSync" 0 and "Desktop.FrameRateCap" 0, in a fresh data folder).
# Prints mean fps, frame p99, the longest frame where the picture moved and
# where its time went, the frames behind a still picture (splash, loading
# screen, black), peak resident memory and how it splits (the game's heap,
# other anonymous memory, libLLVM, the software rasteriser, other files),
# sampled from /proc/PID/smaps at the highest resident size seen.
#   bench/window_play.sh [EXE] [LEVELS] [SCENE] [FRAMES]
#     LEVELS  level outcomes to play (default 6); SCENE where to start (MainMenu;
#             Main_Menu plays the second front end's missions, SurvivalMode plays
#             LEVELS survival waves instead);
#     FRAMES  stop after this many frames instead (0: no limit; for --scene GamePlay)
#   CORES=0,1 bench/window_play.sh ...   pins the game to those cores (taskset)
#   SEED=2 ...                           another seed (default 1)
# With no display it runs under a virtual one (xvfb-run, 1280x720x24); the keys
# are written with the sqlite3 command (Debian package sqlite3).
set -euo pipefail
exe=${1:-build/release/app/ridgefire}
levels=${2:-6}
scene=${3:-MainMenu}
frames=${4:-0}
if [[ -z "${DISPLAY:-}" && -z "${RIDGEFIRE_UNDER_XVFB:-}" ]]; then
  RIDGEFIRE_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$exe" "$levels" "$scene" "$frames"
fi
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# The store is made by a headless run, then the window's keys are set in it.
"$exe" --headless --scene Empty --frames 1 --data-dir "$data" >/dev/null 2>&1
sqlite3 "$data/prefs.db" "INSERT OR REPLACE INTO prefs (key, kind, int_value, text_value) VALUES
  ('Desktop.VSync', 'int', 0, NULL), ('Desktop.FrameRateCap', 'int', 0, NULL);"

args=(--scene "$scene" --autoplay --stats --seed "${SEED:-1}" --data-dir "$data" --log-level info)
if [[ "$frames" -gt 0 ]]; then
  args+=(--frames "$frames")
elif [[ "$scene" == SurvivalMode ]]; then
  args+=(--until "waves=$levels")
else
  args+=(--until "levels=$levels")
fi
pin=()
[[ -n "${CORES:-}" ]] && pin=(taskset -c "$CORES")

SDL_AUDIODRIVER=dummy "${pin[@]}" "$exe" "${args[@]}" >"$data/out.txt" 2>&1 &
pid=$!
# The split at the highest resident size seen, sampled every 0.2 s.
best=0
split=""
while kill -0 "$pid" 2>/dev/null; do
  sample=$(awk '
    /^[0-9a-f]+-[0-9a-f]+ / { name = (NF >= 6) ? $6 : "[anon]"; next }
    /^Rss:/ {
      kb = $2
      if (name == "[heap]") heap += kb
      else if (name ~ /libLLVM/) llvm += kb
      else if (name ~ /_dri\.so|libgallium/) dri += kb
      else if (name ~ /^\[anon|^\[stack/ || name == "[anon]") anon += kb
      else if (name ~ /SYSV|shm/) shm += kb
      else files += kb
      total += kb
    }
    END { printf "%d heap %.1f MB, other anonymous %.1f MB, libLLVM %.1f MB, rasteriser %.1f MB, X shared images %.1f MB, other files %.1f MB\n",
          total, heap / 1024, anon / 1024, llvm / 1024, dri / 1024, shm / 1024, files / 1024 }' \
    "/proc/$pid/smaps" 2>/dev/null || true)
  kb=${sample%% *}
  if [[ -n "$kb" && "$kb" =~ ^[0-9]+$ && "$kb" -gt "$best" ]]; then
    best=$kb
    split=${sample#* }
  fi
  sleep 0.2
done
wait "$pid" || { echo "the run failed:" >&2; tail -20 "$data/out.txt" >&2; exit 1; }

out="$data/out.txt"
frames_line=$(grep -m1 '^frames [0-9]*: frame time' "$out" || true)
mean_fps=$(sed -n 's/.*ms, \([0-9.]*\) fps).*/\1/p' <<<"$frames_line")
p99=$(sed -n 's/.*p99 \([0-9.]*\) ms.*/\1/p' <<<"$frames_line")
count=$(sed -n 's/^frames \([0-9]*\):.*/\1/p' <<<"$frames_line")
label="${levels} levels"
[[ "$scene" == SurvivalMode ]] && label="${levels} waves"
[[ "$frames" -gt 0 ]] && label="$frames frames"
echo "window run: $scene, $label, uncapped, seed ${SEED:-1}${CORES:+, cores $CORES}"
echo "  frames $count, mean ${mean_fps} fps, p99 ${p99} ms"
grep -E "^(longest moving frame|moving frames|textures at|longest frame)" "$out" | sed "s/^/  /" || true
grep -E "^stats: (the longest|resident|.* started )" "$out" | sed 's/^stats: /  /' || true
echo "  peak resident sampled $((best / 1024)) MB: $split"
grep -c 'RENDER: slow frame' "$data/ridgefire.log" | sed 's/^/  slow frames logged (over 50 ms): /' || true
if [[ -n "${KEEP_LOG:-}" ]]; then cp "$data/ridgefire.log" "$KEEP_LOG"; fi
