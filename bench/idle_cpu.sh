#!/usr/bin/env bash
# CPU of an idle Playband window: the share of one core the whole process uses while a scene sits
# untouched, on a virtual X display (Xvfb) with software GL, as on a machine without a GPU.
#
#   bench/idle_cpu.sh [PLAYBAND] [home|instruments] [SECONDS]
#
# PLAYBAND defaults to build/release/main/playband. The sound cache is filled first by a headless
# visit, so the window run measures idling, not a first launch. Prints one line:
#   idle_cpu scene=home seconds=10 cpu_percent=4.2 frames_drawn=… frames_reused=…
# Needs xvfb-run (Debian package xvfb). Goal: at most 10 % on home.
set -euo pipefail

exe=${1:-build/release/main/playband}
scene=${2:-home}
seconds=${3:-10}
settle=6  # seconds from start until the scene is up and its intro is over
[ "$scene" = instruments ] && settle=9

command -v xvfb-run >/dev/null || { echo "idle_cpu: xvfb-run is missing (apt-get install xvfb)" >&2; exit 2; }
[ -x "$exe" ] || { echo "idle_cpu: no program '$exe'" >&2; exit 2; }

work=$(mktemp -d /tmp/playband-idle.XXXXXX)
[ -n "${KEEP:-}" ] || trap 'rm -rf "$work"' EXIT  # KEEP=1 keeps the run's log and --stats file

# From a first launch to the scene: splash, consent, home, and the instruments tile if asked.
visit() {
    printf 'wait 2.5\ntap-node Skip\nwait 0.3\ntap-node Accept\nwait 1.5\n'
    if [ "$scene" = instruments ]; then printf 'tap-node Instruments Tile\nwait 1.5\n'; fi
}
{ visit; } > "$work/warm.pbs"
{ visit; printf 'wait %s\n' "$((settle + seconds + 30))"; } > "$work/idle.pbs"

# Warm the sound cache, then start from a first launch again with the cache kept.
"$exe" --headless --mute --data-dir "$work/data" --script "$work/warm.pbs" --out "$work/warm" >/dev/null 2>&1
find "$work/data" -maxdepth 1 -type f -delete

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
xvfb-run -a -s "-screen 0 1920x1080x24" \
    "$exe" --windowed --data-dir "$work/data" --script "$work/idle.pbs" --stats "$work/stats.json" \
    >"$work/run.log" 2>&1 &
runner=$!

# The app is the child of xvfb-run's shell that runs the program.
pid=""
for _ in $(seq 50); do
    pid=$(pgrep -P "$runner" -f -- "--script $work/idle.pbs" || true)
    [ -n "$pid" ] && break
    sleep 0.1
done
[ -n "$pid" ] || { echo "idle_cpu: the app did not start" >&2; cat "$work/run.log" >&2; exit 1; }

sleep "$settle"
c0=$(cpu_ticks "$pid"); t0=$(date +%s.%N)
sleep "$seconds"
c1=$(cpu_ticks "$pid"); t1=$(date +%s.%N)
kill -TERM "$pid" 2>/dev/null || true
wait "$runner" 2>/dev/null || true

awk -v c0="$c0" -v c1="$c1" -v t0="$t0" -v t1="$t1" -v hz="$ticks" -v scene="$scene" -v s="$seconds" \
    'BEGIN { printf "idle_cpu scene=%s seconds=%s cpu_percent=%.1f\n", scene, s, (c1 - c0) / hz / (t1 - t0) * 100 }'
