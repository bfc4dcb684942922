#!/usr/bin/env bash
# Whole-process figures of the built game, as a script or a test harness starts it:
#   cold start   `formrun --headless --frames 1` from exec to exit (median and fastest of RUNS)
#   libraries    the shared objects the loader maps for that run, and its own startup statistics
#   levels       every shipped level won headless by its recorded script, each run from a fresh
#                data folder on the disk: simulated seconds per wall-clock second
# Uses hyperfine when it is installed, else times the runs itself. RUNS=N (default 20) runs each.
# Run it through `./dev bench process`, which builds first.
set -euo pipefail
cd "$(dirname "$0")/.."
game=build/bin/formrun
runs="${RUNS:-20}"
# Fresh data folders on the disk the worktree is on, never in memory.
scratch="$(mktemp -d -p build formrun-process-XXXXXX)"
trap 'rm -rf "$scratch"' EXIT

# Median and fastest wall time in milliseconds of `runs` runs of the command, each given a new
# empty data folder as its last argument.
time_runs() {
  local samples=()
  for ((i = 0; i < runs; i++)); do
    local data="$scratch/run-$i"
    mkdir -p "$data"
    # The shell's own clock: timing with date(1) would add two processes to every run.
    local start end
    start=${EPOCHREALTIME/[.,]/}
    "$@" --data-dir "$data" >/dev/null 2>&1 || true
    end=${EPOCHREALTIME/[.,]/}
    samples+=($((end - start)))
    rm -rf "$data"
  done
  printf '%s\n' "${samples[@]}" | sort -n |
    awk '{a[NR] = $1} END {printf "%.1f %.1f\n", a[int((NR + 1) / 2)] / 1000, a[1] / 1000}'
}

cold_start() {
  if command -v hyperfine >/dev/null; then
    hyperfine --warmup 3 --runs "$runs" --export-json "$scratch/cold.json" --style none \
      --prepare "rm -rf $scratch/h && mkdir -p $scratch/h" \
      "$game --headless --frames 1 --data-dir $scratch/h" >/dev/null
    python3 -c 'import json,sys; r=json.load(open(sys.argv[1]))["results"][0]; print("%.1f %.1f" % (r["median"]*1000, r["min"]*1000))' "$scratch/cold.json"
  else
    time_runs "$game" --headless --frames 1
  fi
}

read -r median fastest < <(cold_start)
echo "cold start (--headless --frames 1): median ${median} ms, fastest ${fastest} ms over ${runs} runs"

mkdir -p "$scratch/libs"
mapped=$(LD_DEBUG=files "$game" --headless --frames 1 --data-dir "$scratch/libs" 2>&1 >/dev/null |
  grep -cE 'file=.*\[0\];  (needed|dynamically loaded) by' || true)
startup=$(LD_DEBUG=statistics "$game" --headless --frames 1 --data-dir "$scratch/libs" 2>&1 >/dev/null |
  sed -n 's/.*total startup time in dynamic loader: \([0-9]*\) cycles.*/\1/p' | head -1)
echo "shared objects mapped: ${mapped}; loader startup ${startup} cycles"

for script in tests/replays/level_*.txt; do
  level="${script##*level_}"
  level="${level%.txt}"
  mkdir -p "$scratch/seconds"
  seconds=$("$game" --headless --level "$level" --input "$script" --until win \
    --data-dir "$scratch/seconds" 2>/dev/null |
    sed -n 's/.*"result":"win".*"seconds":\([0-9.]*\).*/\1/p' | head -1)
  rm -rf "$scratch/seconds"
  read -r median fastest < <(time_runs "$game" --headless --level "$level" --input "$script" --until win)
  awk -v l="$level" -v s="$seconds" -v m="$median" -v f="$fastest" 'BEGIN {
    printf "level %s: %.2f s of play in %.1f ms (median), %.1f ms (fastest): %.0fx / %.0fx real time\n",
           l, s, m, f, s * 1000 / m, s * 1000 / f }'
done
