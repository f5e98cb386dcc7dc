#!/usr/bin/env bash
# Prints what pelgrin-record costs beside the window, measured in one run on the simulated
# board: resident memory and processor time while recording every second, and the lines per
# second of the fastest mode. The window's figures: the real program (offscreen) idling at its
# 1 s refresh, and bench_datalog's fastest-mode rate with both window timers at 1 ms.
# The load average is printed with the figures: other work on the machine moves them.
# Usage: bench/recordtool/measure.sh [build folder (build/dev)] [seconds per run (60)]
# Not a test.
set -euo pipefail

build=$(realpath "${1:-build/dev}")
seconds=${2:-60}
bin=$build/bin
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A world of its own: settings, the simulated board's EEPROM and the port locks.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/config XDG_DATA_HOME=$work/home/data
export XDG_RUNTIME_DIR=$work/run RVLINK32_SCENARIO=
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
ticks=$(getconf CLK_TCK)
warmup=8 # the adapter's start-up waits take four seconds

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }
load() { cut -d' ' -f1-3 /proc/loadavg; }

stop() {
  kill -TERM "$1"
  wait "$1" || true
}

# Runs "$@" in the background, waits for it to settle, then measures for $seconds; prints
# "<resident MB> <percent of a core>" after the label $1, then ends the process.
measure() {
  printf '%-36s' "$1"
  shift
  "$@" >/dev/null 2>"$work/stderr" &
  measured_pid=$!
  sleep "$warmup"
  local c0 t0 c1 t1
  c0=$(cpu_ticks "$measured_pid"); t0=$(date +%s.%N)
  sleep "$seconds"
  c1=$(cpu_ticks "$measured_pid"); t1=$(date +%s.%N)
  awk -v rss="$(rss_kb "$measured_pid")" -v c="$((c1 - c0))" -v hz="$ticks" \
    -v t0="$t0" -v t1="$t1" 'BEGIN { printf "%.1f MB  %.3f %% of a core\n", rss / 1024, 100 * c / hz / (t1 - t0) }'
  stop "$measured_pid"
}

# Lines per second from the fastest mode's stamps (seconds since midnight): the header, the
# first line (a time of day) and the last partial second are left out.
fastest_rate() {
  tr -d '\r"' <"$1" | awk -F'\t' 'NR > 3 && NF == 5 { if (!n++) first = $1; last = $1 }
    END { if (n > 1) printf "%.0f lines/s (%d lines in %.1f s)", (n - 1) / (last - first), n, last - first }'
}

echo "load average before: $(load)"
measure 'pelgrin-record --interval 1s:' "$bin/pelgrin-record" --quiet --interval 1s "$work/one-second"
QT_QPA_PLATFORM=offscreen measure 'window (Pelgrin, offscreen, 1 s):' "$bin/Pelgrin"

"$bin/pelgrin-record" --quiet --interval fastest "$work/fastest" 2>>"$work/stderr" &
pid=$!
sleep $((warmup + seconds / 3))
stop "$pid"
printf '%-36s%s\n' 'pelgrin-record --interval fastest:' "$(fastest_rate "$work/fastest.txt")"

if [ -x "$bin/bench_datalog" ]; then
  printf '%-36s%s\n' 'window fastest (bench_datalog):' \
    "$(cd "$work" && QT_QPA_PLATFORM=offscreen "$bin/bench_datalog" "$work" rate 2>&1 | grep -o "[0-9]* lines/s.*")"
fi
echo "load average after:  $(load)  ($(nproc) cores)"
