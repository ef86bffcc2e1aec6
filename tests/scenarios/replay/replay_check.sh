#!/usr/bin/env bash
# replay_check.sh BINARY SCRIPT|- [OPTIONS...]
# Records a headless run (a script, or "-" for none) with the given options on a fresh store,
# replays the recording and checks that the two traces are the same bytes and that --verify
# agrees; then edits the recording's claims and checks that --verify refuses them.
# MOXEL_REPLAYER (environment) replays with another build of the same sources, through
# MOXEL_EMULATOR when that is set: a recording made natively, replayed on another target.
# A cross build's programs run through the emulator named beside the build.
set -u
bin="$1"; script="$2"; shift 2
. "$(dirname "$0")/../emulator.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
args=(--headless --store "$work/store.db" --record "$work/run.mxr" --trace "$work/recorded.jsonl" "$@")
[ "$script" != "-" ] && args+=(--script "$script")
$(emulator_for "$bin") "$bin" "${args[@]}" >"$work/out.txt" 2>"$work/err.txt"
status=$?
if [ "$status" -gt 1 ]; then echo "recording run: exit status $status"; cat "$work/err.txt"; exit 1; fi
# shellcheck disable=SC2086
replayer() { ${MOXEL_EMULATOR-$(emulator_for "${MOXEL_REPLAYER:-$bin}")} "${MOXEL_REPLAYER:-$bin}" "$@"; }
replayer --replay "$work/run.mxr" --trace "$work/replayed.jsonl" >/dev/null 2>"$work/err.txt" \
  || { echo "replay failed"; cat "$work/err.txt"; exit 1; }
if ! cmp -s "$work/recorded.jsonl" "$work/replayed.jsonl"; then
  echo "the replay's trace differs from the recorded run's:"
  diff "$work/recorded.jsonl" "$work/replayed.jsonl" | head -20
  exit 1
fi
replayer --verify "$work/run.mxr" >"$work/verify.json" 2>"$work/err.txt" \
  || { echo "verify failed on an untouched recording"; cat "$work/verify.json" "$work/err.txt"; exit 1; }
grep -q '"match":true' "$work/verify.json" || { echo "verify: no match"; cat "$work/verify.json"; exit 1; }
# A claim raised by one, a score where the run has one: the re-simulated run does not reach it.
key=$({ grep -E '^final [A-Za-z0-9]*(Score|Total|Credit)' "$work/run.mxr"; grep '^final ' "$work/run.mxr"; } | head -1 | cut -d' ' -f2)
awk -v k="$key" '$1 == "final" && $2 == k { $3 = $3 + 1 } { print }' "$work/run.mxr" >"$work/edited.mxr"
replayer --verify "$work/edited.mxr" >"$work/verify.json" 2>"$work/err.txt"
status=$?
if [ "$status" -ne 1 ]; then echo "verify of an edited claim: exit status $status, expected 1"; cat "$work/verify.json" "$work/err.txt"; exit 1; fi
grep -q '"match":false' "$work/verify.json" || { echo "verify of an edited claim: no mismatch reported"; exit 1; }
echo "$(wc -c <"$work/run.mxr") bytes, $(wc -l <"$work/recorded.jsonl") trace lines"
exit 0
