#!/usr/bin/env bash
# cross_target.sh NATIVE_BUILD CROSS_BUILD
# The same headless runs must leave byte-identical traces on both targets: every scenario test,
# and each game scene (build indices 3 to 8, so games added later are covered) played by the
# autopilot for four simulated minutes on a few seeds. The cross build runs through the emulator
# its configuration wrote beside it. Scenario traces that the cross build's test run kept in
# CROSS_BUILD/scenario-traces are reused while they are newer than its game.
# MOXEL_JOBS: runs at once (default: the number of cores). MOXEL_CROSS_SEEDS: default "1 2 3".
set -euo pipefail
native=$(cd "$1" && pwd); cross=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
jobs=${MOXEL_JOBS:-$(nproc 2>/dev/null || echo 2)}
seeds=${MOXEL_CROSS_SEEDS:-1 2 3}
seconds=240
[ -f "$cross/emulator.txt" ] || { echo "cross_target: $cross has no emulator.txt (not a cross build?)"; exit 2; }
emulator=$(cat "$cross/emulator.txt")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

scenario_traces() {  # BUILD OUT_DIR
  MOXEL_TRACE_DIR="$2" ctest --test-dir "$1" -R '^scenario\.' -j "$jobs" >"$work/ctest.log" 2>&1 ||
    { tail -30 "$work/ctest.log"; echo "cross_target: scenario tests failed in $1"; exit 1; }
}
mkdir -p "$work/native/scenarios" "$work/cross/games" "$work/native/games"
scenario_traces "$native" "$work/native/scenarios"
reuse=false
if [ -d "$cross/scenario-traces" ] && [ "$cross/scenario-traces" -nt "$cross/moxel" ]; then
  reuse=true
  for f in "$work/native/scenarios"/*.jsonl; do
    [ -f "$cross/scenario-traces/$(basename "$f")" ] || reuse=false
  done
fi
if $reuse; then
  cross_scenarios="$cross/scenario-traces"
else
  cross_scenarios="$work/cross/scenarios"
  scenario_traces "$cross" "$cross_scenarios"
fi

# One line per autopilot run: OUT_DIR NAME SCENE SEED PREFIX... BINARY.
# The emulated runs first: they take longest.
for target in cross native; do
  for scene in 3 4 5 6 7 8; do
    for seed in $seeds; do
      if [ $target = cross ]; then bin="$emulator $cross/moxel"; else bin="$native/moxel"; fi
      echo "$work/$target/games scene${scene}_seed$seed $scene $seed $bin"
    done
  done
done >"$work/runs.txt"
run_one() {
  local out="$1" name="$2" scene="$3" seed="$4"
  shift 4
  "$@" --headless --start-scene "$scene" --autopilot --seed "$seed" --max-seconds "$seconds" \
    --store "$out/$name.db" --trace "$out/$name.jsonl" >/dev/null 2>"$out/$name.err" ||
    echo "run failed: $name ($*), status $?" >>"$out/$name.jsonl"
}
export -f run_one
export seconds
xargs -P "$jobs" -L 1 bash -c 'run_one "$@"' _ <"$work/runs.txt"

same=0
differ=()
compare() {  # NAME A B
  if cmp -s "$2" "$3"; then
    same=$((same + 1))
  else
    differ+=("$1")
    echo "== $1 differs (native < > cross):"
    diff "$2" "$3" | head -12 || true
  fi
}
for f in "$work/native/scenarios"/*.jsonl; do
  n=$(basename "$f")
  if [ -f "$cross_scenarios/$n" ]; then compare "$n" "$f" "$cross_scenarios/$n"; else differ+=("$n (no cross trace)"); fi
done
for f in "$work/native/games"/*.jsonl; do
  n=$(basename "$f")
  compare "$n" "$f" "$work/cross/games/$n"
done
if [ ${#differ[@]} -gt 0 ]; then
  echo "cross-target traces: ${#differ[@]} differ, $same identical: ${differ[*]}"
  exit 1
fi
echo "cross-target traces: all $same identical"
