# Shared by the window measurements (measure-idle.sh, measure-landing.sh): an Xvfb display, the CPU
# time of a process, one measured run, medians and ratios. Source it after setting `work` (a scratch
# folder), `seconds`, `warmup` and `digits` (decimals of the printed share).

# Starts Xvfb on a free display and exports DISPLAY; its pid is left in `xvfb`.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || { echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
  export DISPLAY=":$(head -n1 "$work/display")"
}

# CPU milliseconds of every thread of a process: the scheduler's exact sum where the kernel
# shows it, else user + system clock ticks.
cpu_ms() {
  local pid=$1 total=0 t v
  if [ -r "/proc/$pid/sched" ]; then
    for t in /proc/"$pid"/task/*; do
      v=$(awk '/se.sum_exec_runtime/ {print $3}' "$t/sched" 2>/dev/null || true)
      [ -n "$v" ] && total=$(awk -v a="$total" -v b="$v" 'BEGIN {print a + b}')
    done
  else
    v=$(awk -v hz="$(getconf CLK_TCK)" '{print ($14 + $15) * 1000 / hz}' "/proc/$pid/stat")
    total=$v
  fi
  echo "$total"
}

# Runs a command for warmup + seconds and prints its CPU share (%) over the last `seconds`.
# With `--then FUNCTION` first, FUNCTION is called with the process id after the warm-up (to take
# the window somewhere) and the warm-up is waited again before measuring.
measure() {
  local then=""
  [ "$1" = --then ] && { then=$2; shift 2; }
  "$@" >"$work/out.log" 2>&1 &
  local pid=$!
  sleep "$warmup"
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "$1 ended early:" >&2
    cat "$work/out.log" >&2
    exit 1
  fi
  if [ -n "$then" ]; then
    "$then" "$pid" || { kill -TERM "$pid"; exit 1; }
    sleep "$warmup"
  fi
  local a b t0 t1
  a=$(cpu_ms "$pid")
  t0=$(date +%s.%N)
  sleep "$seconds"
  b=$(cpu_ms "$pid")
  t1=$(date +%s.%N)
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  awk -v a="$a" -v b="$b" -v t0="$t0" -v t1="$t1" -v d="$digits" \
    'BEGIN {printf "%.*f", d, (b - a) / ((t1 - t0) * 1000) * 100}'
}

median() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", (b > 0) ? a / b : 0}'; }
