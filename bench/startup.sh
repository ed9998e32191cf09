#!/usr/bin/env bash
# Start-up as the user feels it: the time from launch until the first window is on screen
# (mapped and drawn), and the peak memory of the process by then, for Tandelo (its About
# window) and for a bare Qt Widgets program showing one empty window, built the same way;
# runs alternate between the programs and the medians are compared. A third program, the bare
# window with one line of text, shows what the fonts alone cost any program that draws text.
#   bench/startup.sh [RUNS]   (default 30 runs each; needs Xvfb, libxcb1-dev, dbus-daemon)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-30}
build=${BUILD_DIR:-build}

cmake --build "$build" --parallel "$(nproc)" --target tandelo tandelo_bare_window >/dev/null
cc -O2 -o "$build/bench/first_window" bench/first_window.c -lxcb
bare="$build/bench/tandelo_bare_window"
programs=("$build/app/tandelo" "$bare" "$bare:text")

display=""
for n in $(seq 151 199); do [ -e "/tmp/.X$n-lock" ] || { display=":$n"; break; }; done
[ -n "$display" ] || { echo "no free X display" >&2; exit 1; }
# A black root and no window backgrounds of the server's own (-br): a window is black until
# its program draws it, which is how first_window sees that it has been drawn.
Xvfb "$display" -screen 0 1280x900x24 -br -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
for _ in $(seq 50); do [ -S "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
export DISPLAY=$display
unset QT_QPA_PLATFORM
# A runtime folder of the user's own, as a desktop session has.
runtime=$(mktemp -d)
export XDG_RUNTIME_DIR=$runtime

# A session bus, as on a desktop: without one every program that shows text would first try
# to start a bus for the accessibility bridge, which no desktop user waits for.
bus=""
if command -v dbus-daemon >/dev/null; then
  bus_info=$(dbus-daemon --session --fork --print-address=1 --print-pid=1)
  export DBUS_SESSION_BUS_ADDRESS=$(echo "$bus_info" | sed -n 1p)
  bus=$(echo "$bus_info" | sed -n 2p)
fi

results=$(mktemp)
trap 'kill $xvfb $bus 2>/dev/null; rm -rf "$results" "$runtime"' EXIT
# Runs PROGRAM once; "PATH:text" is the bare window showing a line of text.
launch() {
  case $1 in
    *:text) "$build/bench/first_window" "${1%:text}" "Factorial Tandelo" ;;
    *) "$build/bench/first_window" "$1" ;;
  esac
}
for program in "${programs[@]}"; do launch "$program" >/dev/null; done  # warm-up
for _ in $(seq "$runs"); do
  for program in "${programs[@]}"; do
    echo "$program $(launch "$program" 2>/dev/null)"
  done
done >"$results"

# Median of column $2 for program $1.
median() {
  awk -v p="$1" -v c="$2" '$1 == p { print $c }' "$results" | sort -n |
    awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

tandelo=${programs[0]}
printf '%-25s %16s %16s\n' program "to window (ms)" "peak RSS (KiB)"
for program in "${programs[@]}"; do
  printf '%-25s %16s %16s\n' "$(basename "$program")" "$(median "$program" 2)" "$(median "$program" 3)"
done
# Tandelo's medians over those of a yardstick: PROGRAM LABEL.
ratio() {
  awk -v t="$(median "$tandelo" 2)" -v b="$(median "$1" 2)" \
      -v tm="$(median "$tandelo" 3)" -v bm="$(median "$1" 3)" -v l="$2" -v n="$runs" \
      'BEGIN { printf "%-25s %16.2f %16.2f   (medians of %d runs)\n", l, t / b, tm / bm, n }'
}
ratio "$bare" "ratio to the bare window"
ratio "$bare:text" "ratio to the text window"  # the goal: at most 1.15 on both
