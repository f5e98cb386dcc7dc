#!/usr/bin/env bash
# A lab of boards on one broker: starts a mosquitto broker of its own on a free loopback
# port, twenty pelgrin-record processes on twenty simulated boards (serial 0-15, usb 0-3)
# recording every second and publishing to it, and a subscriber. After the run it prints the
# state messages received per board, the processor time of the broker and of the recorders,
# and the recorders' resident memory.
# Usage: bench/recordtool/mqtt-lab.sh [build folder (build/dev)] [seconds (180)] [recorders (20)]
# Not a test.
set -euo pipefail

build=$(realpath "${1:-build/dev}")
seconds=${2:-180}
boards=${3:-20}
bin=$build/bin
work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

export HOME=$work/home XDG_CONFIG_HOME=$work/home/config XDG_DATA_HOME=$work/home/data
export XDG_RUNTIME_DIR=$work/run
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
ticks=$(getconf CLK_TCK)

cpu_seconds() { awk -v hz="$ticks" '{ printf "%.2f", ($14 + $15) / hz }' "/proc/$1/stat"; }
rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }
load() { cut -d' ' -f1-3 /proc/loadavg; }

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
printf 'listener %s 127.0.0.1\nallow_anonymous true\npersistence false\n' "$port" >"$work/mosquitto.conf"
[ "$(id -u)" = 0 ] && echo "user root" >>"$work/mosquitto.conf"
/usr/sbin/mosquitto -c "$work/mosquitto.conf" >"$work/broker.log" 2>&1 &
broker=$!
pids+=("$broker")
for _ in $(seq 50); do
  (echo >"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
  sleep 0.1
done

# Every board a test cell, time running sixty times faster so that the phases move.
{
  echo "speed 60"
  for n in $(seq 0 $((boards - 1))); do
    if [ "$n" -lt 16 ]; then echo "port serial $n ready"; else echo "port usb $((n - 16)) ready"; fi
    echo "monitor cell=test capacity=500 charge-current=500 discharge-current=500 rest=60"
  done
} >"$work/lab.scenario"

mosquitto_sub -h 127.0.0.1 -p "$port" -v -t 'pelgrin/#' >"$work/received" &
pids+=("$!")

echo "load average before: $(load)  ($(nproc) cores)"
recorders=()
for n in $(seq 0 $((boards - 1))); do
  if [ "$n" -lt 16 ]; then where="serial:$n"; else where="usb:$((n - 16))"; fi
  "$bin/pelgrin-record" --quiet --scenario "$work/lab.scenario" --port "$where" --interval 1s \
    --mqtt "mqtt://127.0.0.1:$port" "$work/board-$n" 2>>"$work/recorders.log" &
  recorders+=("$!")
  pids+=("$!")
done
start=$(date +%s.%N)
sleep "$seconds"

broker_cpu=$(cpu_seconds "$broker")
total_cpu=0
total_rss=0
for pid in "${recorders[@]}"; do
  total_cpu=$(awk -v a="$total_cpu" -v b="$(cpu_seconds "$pid")" 'BEGIN { print a + b }')
  total_rss=$((total_rss + $(rss_kb "$pid")))
done
elapsed=$(awk -v s="$start" -v e="$(date +%s.%N)" 'BEGIN { print e - s }')
for pid in "${recorders[@]}"; do kill -TERM "$pid"; done
for pid in "${recorders[@]}"; do wait "$pid" || echo "a recorder ended with status $?"; done

echo "boards: $boards, run: $(printf '%.0f' "$elapsed") s, recording every second, publishing at 1 Hz"
awk '$1 ~ /\/state$/ { n[$1]++ } END {
       for (t in n) { c++; s += n[t]; if (!min || n[t] < min) min = n[t]; if (n[t] > max) max = n[t] }
       printf "state messages per board: min %d, max %d, mean %.1f (%d boards seen)\n", min, max, s / c, c }' "$work/received"
printf 'events received: %s, availability messages: %s\n' \
  "$(grep -c '/events ' "$work/received" || true)" "$(grep -c '/availability ' "$work/received" || true)"
awk -v b="$broker_cpu" -v r="$total_cpu" -v n="$boards" -v t="$elapsed" -v rss="$total_rss" 'BEGIN {
  printf "broker: %.2f s of processor time, %.3f %% of a core\n", b, 100 * b / t
  printf "recorders: %.2f s in all, %.3f %% of a core each, %.1f MB resident each\n", r, 100 * r / n / t, rss / n / 1024 }'
lines=0
for n in $(seq 0 $((boards - 1))); do
  lines=$((lines + $(tr -cd '\n' <"$work/board-$n.txt" | wc -c)))
done
echo "log lines written: $lines"
if [ -s "$work/recorders.log" ]; then
  echo "recorders said:"
  sort "$work/recorders.log" | uniq -c | head -20
fi
echo "load average after:  $(load)"
