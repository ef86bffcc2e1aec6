#!/usr/bin/env bash
# run_scenario.sh BINARY SCRIPT EXPECTED_STATUS [TRACE_PATTERN ...]
# Runs a scripted headless session on a fresh store, checks the exit status, and checks that
# each pattern (an extended regular expression) matches a line of the trace, in order.
# MOXEL_ARGS (environment) adds options, for example "--display 720x1280 --start-scene 3";
# MOXEL_SEED sets the random source's seed (default 1).
# A cross build's game runs through the emulator named in emulator.txt at the top of its build
# (MOXEL_EMULATOR, when set, names another, or none if empty).
# MOXEL_TRACE_DIR keeps the trace there, named after the script and the options, so the same
# runs on two targets can be compared.
set -u
bin="$1"; script="$2"; expected="$3"; shift 3
emulator="${MOXEL_EMULATOR-}"
if [ -z "${MOXEL_EMULATOR+set}" ]; then
  top=$(cd "$(dirname "$bin")" && pwd)
  while [ "$top" != / ] && [ ! -f "$top/CMakeCache.txt" ]; do top=$(dirname "$top"); done
  [ -f "$top/emulator.txt" ] && emulator=$(cat "$top/emulator.txt")
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck disable=SC2086
$emulator "$bin" --headless --store "$work/store.db" --trace "$work/trace.jsonl" --script "$script" --seed "${MOXEL_SEED:-1}" ${MOXEL_ARGS:-} \
  >"$work/out.txt" 2>"$work/err.txt"
status=$?
if [ -n "${MOXEL_TRACE_DIR:-}" ] && [ -f "$work/trace.jsonl" ]; then
  name="$(basename "$(dirname "$script")")_$(basename "$script" .mxs)${MOXEL_ARGS:+_$MOXEL_ARGS}${MOXEL_SEED:+_seed$MOXEL_SEED}"
  mkdir -p "$MOXEL_TRACE_DIR" && cp "$work/trace.jsonl" "$MOXEL_TRACE_DIR/$(echo "$name" | tr -c 'A-Za-z0-9_.\n-' '_').jsonl"
fi
if [ "$status" -ne "$expected" ]; then
  echo "exit status $status, expected $expected"; cat "$work/err.txt"; exit 1
fi
line=0
for pattern in "$@"; do
  found=$(tail -n +"$((line + 1))" "$work/trace.jsonl" | grep -n -E -m1 -- "$pattern" | cut -d: -f1)
  if [ -z "$found" ]; then
    echo "trace has no line matching /$pattern/ after line $line"; cat "$work/trace.jsonl" | head -50; exit 1
  fi
  line=$((line + found))
done
exit 0
