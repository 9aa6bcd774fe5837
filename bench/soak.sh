#!/usr/bin/env bash
# The hostile-player soak of saved progress, counted:
#  1. monkey runs (random input over every screen) for seeds 1..SEEDS on the
#     sanitizer build, each in a fresh folder: crashes, sanitizer reports, hangs;
#  2. KILLS autoplay runs on the release build killed with SIGKILL at random
#     moments, spread over a few folders; after each kill --prefs-dump reads the
#     folder and the progress (coins + the prices of the owned guns, and the
#     unlocks) must never fall below its running maximum for that folder;
#  3. PAIRS times, a second copy started on the folder a first copy plays on:
#     it must refuse (exit 2), and the first copy's progress must survive.
#   bench/soak.sh [ASAN_EXE] [RELEASE_EXE] [SEEDS] [KILLS] [PAIRS] [EVENTS]
# Defaults: build/asan/app/ridgefire build/release/app/ridgefire 400 200 13 20000.
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
asan=${1:-$here/build/asan/app/ridgefire}
release=${2:-$here/build/release/app/ridgefire}
seeds=${3:-400}
kills=${4:-200}
pairs=${5:-13}
events=${6:-20000}
jobs=${JOBS:-4}
monkey_timeout=${MONKEY_TIMEOUT:-300}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
asan_lib=$(gcc -print-file-name=libasan.so)
swrast=$(find /usr/lib -name swrast_dri.so 2>/dev/null | head -1)

# --- 1. monkey seeds on the sanitizer build --------------------------------
monkey_one() {
    local seed=$1 dir="$work/monkey-$1"
    mkdir -p "$dir/data"
    LD_PRELOAD="$asan_lib${swrast:+ $swrast}" timeout -s KILL "$monkey_timeout" \
        "$asan" --headless --monkey "$events" --seed "$seed" --data-dir "$dir/data" --log-level error \
        > "$dir/out.txt" 2>&1
    local status=$?
    local verdict=ok
    if [ "$status" -eq 137 ]; then verdict=hang
    elif grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$dir/out.txt"; then verdict=sanitizer
    elif [ "$status" -ne 0 ]; then verdict=crash; fi
    echo "$seed $verdict $status" >> "$work/monkey.txt"
    [ "$verdict" = ok ] && rm -rf "$dir"
}
export -f monkey_one
export work asan asan_lib swrast events monkey_timeout
start=$(date +%s)
seq 1 "$seeds" | xargs -P "$jobs" -I{} bash -c 'monkey_one {}'
monkey_s=$(( $(date +%s) - start ))
count() { grep -c " $1 " "$work/monkey.txt" 2>/dev/null || true; }
m_crash=$(count crash); m_san=$(count sanitizer); m_hang=$(count hang)

# --- 2. SIGKILLs at random moments -----------------------------------------
# Gun prices from the shop's sheet: "Row(S, 1, 2000, ...)" is Sniper1 at 2000.
declare -A price
while read -r key value; do price[$key]=$value; done < <(
    grep -oE 'Row\((P|S|R), [0-9]+, [0-9]+' "$here/scenes/gun_catalogue.cpp" |
        sed -E 's/Row\(P, /Pistol /; s/Row\(S, /Sniper /; s/Row\(R, /Rifle /; s/,//g' |
        awk '{ print $1 $2, $3 }')

# "coins+guns unlocks" of a folder, from --prefs-dump.
progress() {
    local coins=0 guns=0 unlocks=0 key value
    while IFS='=' read -r key value; do
        case "$key" in
            totalCoins) coins=$value ;;
            LastLevelUnlock*|LastLevelUnLock) unlocks=$((unlocks + value)) ;;
            Level[0-9]*) [ "$value" = 1 ] && unlocks=$((unlocks + 1)) ;;
            *) if [ -n "${price[$key]:-}" ] && [ "$value" = 1 ]; then guns=$((guns + price[$key])); fi ;;
        esac
    done < <("$release" --prefs-dump --data-dir "$1" 2>/dev/null)
    echo "$((coins + guns)) $unlocks"
}

folders=10
declare -a best_value best_unlocks
for f in $(seq 0 $((folders - 1))); do mkdir -p "$work/kill-$f"; best_value[$f]=0; best_unlocks[$f]=0; done
lost=0; k_crash=0; k_hang=0
start=$(date +%s)
for i in $(seq 1 "$kills"); do
    f=$((i % folders))
    dir="$work/kill-$f"
    "$release" --headless --autoplay --seed "$i" --data-dir "$dir" --log-level error > "$work/kill.out" 2>&1 &
    pid=$!
    sleep "$(awk -v r=$RANDOM 'BEGIN { printf "%.2f", 0.3 + (r % 380) / 100 }')"
    if ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid"; status=$?
        [ "$status" -ne 0 ] && k_crash=$((k_crash + 1))
    else
        kill -KILL "$pid"; wait "$pid" 2>/dev/null
    fi
    read -r value unlocks < <(progress "$dir")
    if [ "$value" -lt "${best_value[$f]}" ] || [ "$unlocks" -lt "${best_unlocks[$f]}" ]; then
        lost=$((lost + 1))
        echo "lost progress in folder $f after kill $i: $value/$unlocks below ${best_value[$f]}/${best_unlocks[$f]}"
    fi
    [ "$value" -gt "${best_value[$f]}" ] && best_value[$f]=$value
    [ "$unlocks" -gt "${best_unlocks[$f]}" ] && best_unlocks[$f]=$unlocks
done
kill_s=$(( $(date +%s) - start ))
reached_value=0; reached_unlocks=0
for f in $(seq 0 $((folders - 1))); do
    reached_value=$((reached_value + best_value[f])); reached_unlocks=$((reached_unlocks + best_unlocks[f]))
done

# --- 3. two copies on one folder --------------------------------------------
p_wrote=0; p_lost=0
for i in $(seq 1 "$pairs"); do
    dir="$work/pair-$i"; mkdir -p "$dir"
    "$release" --headless --autoplay --seed "$i" --data-dir "$dir" --log-level error > "$work/first.out" 2>&1 &
    first=$!
    for _ in $(seq 1 100); do [ -e "$dir/ridgefire.log" ] && break; sleep 0.05; done
    sleep 2
    timeout -s KILL 20 "$release" --headless --autoplay --seed "$((i + 1000))" --frames 600 --data-dir "$dir" \
        --log-level error > "$work/second.out" 2>&1
    [ $? -ne 2 ] && p_wrote=$((p_wrote + 1))
    sleep 2
    kill -KILL "$first" 2>/dev/null; wait "$first" 2>/dev/null
    read -r before _ < <(progress "$dir")
    # The first copy's progress is still there when the folder is opened again.
    "$release" --headless --frames 30 --scene Empty --data-dir "$dir" --log-level error > /dev/null 2>&1
    read -r after _ < <(progress "$dir")
    [ "$after" -lt "$before" ] && p_lost=$((p_lost + 1))
done

echo "soak: monkey seeds 1-$seeds ($events events each, sanitizer build, ${monkey_s} s): $m_crash crashes, $m_san sanitizer reports, $m_hang hangs"
echo "soak: $kills SIGKILLs over $folders folders (${kill_s} s): $lost lost progress, $k_crash crashes;" \
    "progress reached over the folders: $reached_value coins + gun prices, $reached_unlocks unlocks"
echo "soak: $pairs second copies on a folder in use: $p_wrote not refused, $p_lost lost progress"
grep -vE ' ok ' "$work/monkey.txt" 2>/dev/null | sed 's/^/soak: monkey seed /' || true
