#!/usr/bin/env bash
# cross_target.sh REFERENCE BUILD...
# Builds of the same sources for other targets or by other compilers must leave byte-identical
# traces of the same headless runs as REFERENCE (a native build): every scenario test, and each
# game scene (build indices 3 to 8, so games added later are covered) played by the autopilot for
# four simulated minutes on a few seeds. REFERENCE records its game runs, and every other BUILD
# also replays those recordings (--replay) to the same trace. A cross build runs through the
# emulator its configuration wrote beside it. Scenario traces that a build's test run kept in
# BUILD/scenario-traces are reused while they are newer than its game.
# MOXEL_JOBS: runs at once (default: the number of cores). MOXEL_CROSS_SEEDS: default "1 2 3".
# MOXEL_CROSS_SECONDS: default 240. MOXEL_CROSS_REPLAY_SEEDS: the seeds whose recordings the
# other builds replay (default: the first seed).
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: cross_target.sh REFERENCE BUILD..."; exit 2; }
builds=()
for b in "$@"; do builds+=("$(cd "$b" && pwd)"); done
here=$(cd "$(dirname "$0")" && pwd)
. "$here/emulator.sh"
jobs=${MOXEL_JOBS:-$(nproc 2>/dev/null || echo 2)}
seeds=${MOXEL_CROSS_SEEDS:-1 2 3}
seconds=${MOXEL_CROSS_SECONDS:-240}
replay_seeds=${MOXEL_CROSS_REPLAY_SEEDS:-${seeds%% *}}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

scenario_traces() {  # BUILD OUT_DIR
  MOXEL_TRACE_DIR="$2" ctest --test-dir "$1" -R '^scenario\.' -E '^scenario\.replay\.' -j "$jobs" \
    >"$work/ctest.log" 2>&1 || { tail -30 "$work/ctest.log"; echo "cross_target: scenario tests failed in $1"; exit 1; }
}
# Scenario traces per build: B0 the reference, B1.. the others.
for i in "${!builds[@]}"; do
  b=${builds[$i]}
  mkdir -p "$work/B$i/games" "$work/B$i/replays"
  if [ "$i" -gt 0 ] && [ -d "$b/scenario-traces" ] && [ "$b/scenario-traces" -nt "$b/moxel" ]; then
    reuse=true
    for f in "$work/B0/scenarios"/*.jsonl; do
      [ -f "$b/scenario-traces/$(basename "$f")" ] || reuse=false
    done
    if $reuse; then ln -s "$b/scenario-traces" "$work/B$i/scenarios"; continue; fi
  fi
  scenario_traces "$b" "$work/B$i/scenarios"
done

# One line per run: OUT_DIR NAME MODE SCENE SEED EMULATOR... BINARY, the emulated ones first (they
# take longest). The reference records; the others replay its recordings after.
runs() {  # MODE: play | replay
  local emulated=() native=()
  for i in "${!builds[@]}"; do
    [ "$1" = replay ] && [ "$i" -eq 0 ] && continue
    local emulator line
    emulator=$(emulator_for "${builds[$i]}/moxel")
    for scene in 3 4 5 6 7 8; do
      for seed in $([ "$1" = play ] && echo "$seeds" || echo "$replay_seeds"); do
        line="$work/B$i scene${scene}_seed$seed $1 $scene $seed $emulator ${builds[$i]}/moxel"
        if [ -n "$emulator" ]; then emulated+=("$line"); else native+=("$line"); fi
      done
    done
  done
  printf '%s\n' "${emulated[@]}" "${native[@]}" | grep .
}
run_one() {
  local out="$1" name="$2" mode="$3" scene="$4" seed="$5" rec="$work/B0/games/$2.mxr"
  shift 5
  if [ "$mode" = replay ]; then
    "$@" --replay "$rec" --trace "$out/replays/$name.jsonl" >/dev/null 2>"$out/replays/$name.err" ||
      echo "replay failed: $name ($*), status $?" >>"$out/replays/$name.jsonl"
    return 0
  fi
  local record=()
  [ "$out" = "$work/B0" ] && record=(--record "$rec")
  "$@" --headless --start-scene "$scene" --autopilot --seed "$seed" --max-seconds "$seconds" \
    --store "$out/games/$name.db" --trace "$out/games/$name.jsonl" "${record[@]}" >/dev/null 2>"$out/games/$name.err" ||
    echo "run failed: $name ($*), status $?" >>"$out/games/$name.jsonl"
}
export -f run_one
export seconds work
runs play | xargs -P "$jobs" -L 1 bash -c 'run_one "$@"' _
runs replay | xargs -P "$jobs" -L 1 bash -c 'run_one "$@"' _

same=0
differ=()
compare() {  # NAME A B
  if cmp -s "$2" "$3"; then
    same=$((same + 1))
  else
    differ+=("$1")
    echo "== $1 differs (reference < > other):"
    diff "$2" "$3" | head -12 || true
  fi
}
for i in "${!builds[@]}"; do
  [ "$i" -eq 0 ] && continue
  echo "cross_target: ${builds[0]} against ${builds[$i]}"
  for f in "$work/B0/scenarios"/*.jsonl; do
    n=$(basename "$f")
    if [ -f "$work/B$i/scenarios/$n" ]; then compare "B$i $n" "$f" "$work/B$i/scenarios/$n"; else differ+=("B$i $n (no trace)"); fi
  done
  for f in "$work/B0/games"/*.jsonl; do
    compare "B$i $(basename "$f")" "$f" "$work/B$i/games/$(basename "$f")"
  done
  for f in "$work/B$i/replays"/*.jsonl; do
    compare "B$i replay of $(basename "$f")" "$work/B0/games/$(basename "$f")" "$f"
  done
done
if [ ${#differ[@]} -gt 0 ]; then
  echo "cross-target traces: ${#differ[@]} differ, $same identical: ${differ[*]}"
  exit 1
fi
echo "cross-target traces: all $same identical"
