#!/usr/bin/env bash
# compare_traces.sh NATIVE_BUILD NODE_TRACES
# The scenario scripts leave byte-identical traces natively and under node: runs the native
# build's scenario tests, keeping their traces, and compares each with the one the node build's
# run of the same script, options and seed left in NODE_TRACES.
# MOXEL_JOBS: tests at once (default: the number of cores).
set -euo pipefail
native=$(cd "$1" && pwd)
node_traces="$2"
jobs=${MOXEL_JOBS:-$(nproc 2>/dev/null || echo 2)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
[ -x "$native/moxel" ] || { echo "compare_traces: no native moxel in $native (build it first)"; exit 2; }
[ -d "$node_traces" ] || { echo "compare_traces: no node traces in $node_traces (run the scenario tests first)"; exit 2; }
MOXEL_TRACE_DIR="$work/native" ctest --test-dir "$native" -R '^scenario\.' -j "$jobs" >"$work/ctest.log" 2>&1 ||
  { tail -30 "$work/ctest.log"; echo "compare_traces: native scenario tests failed"; exit 1; }
same=0
differ=()
for f in "$work/native"/*.jsonl; do
  n=$(basename "$f")
  if [ ! -f "$node_traces/$n" ]; then
    differ+=("$n (no node trace)")
  elif cmp -s "$f" "$node_traces/$n"; then
    same=$((same + 1))
  else
    differ+=("$n")
    echo "== $n differs (native < > node):"
    diff "$f" "$node_traces/$n" | head -12 || true
  fi
done
if [ ${#differ[@]} -gt 0 ]; then
  echo "node traces: ${#differ[@]} differ from native, $same identical: ${differ[*]}"
  exit 1
fi
echo "node traces: all $same identical to native"
