#!/usr/bin/env bash
# replay_refusals.sh BINARY SCRIPT: a short recording of SCRIPT, then damaged copies of it, each
# of which --replay and --verify refuse with exit status 2 and a message naming the line.
set -u
bin="$1"; script="$2"
. "$(dirname "$0")/../emulator.sh"
emulator=$(emulator_for "$bin")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
$emulator "$bin" --headless --store "$work/store.db" --script "$script" --record "$work/run.mxr" >/dev/null 2>&1 \
  || { echo "the recording run failed"; exit 1; }
rec="$work/run.mxr"
size=$(wc -c <"$rec")
head -c $((size / 2)) "$rec" >"$work/cut_mid_line.mxr"
grep -v '^digest ' "$rec" >"$work/no_digest.mxr"
sed '/^end /,$d' "$rec" >"$work/no_end.mxr"
# One character of the inputs changed for another that base64 allows.
awk '!done && $1 == "i" { $3 = (substr($3, 1, 1) == "A" ? "B" : "A") substr($3, 2); done = 1 } { print }' "$rec" >"$work/damaged_inputs.mxr"
sed '1s/.*/moxel-recording 3/' "$rec" >"$work/future_version.mxr"
sed '2s/.*/build moxel-0.0-000000000000/' "$rec" >"$work/other_build.mxr"
printf 'store Taps 3\n' >"$work/not_a_recording.mxr"
: >"$work/empty.mxr"
fails=0
for f in cut_mid_line no_digest no_end damaged_inputs future_version other_build not_a_recording empty; do
  for mode in --replay --verify; do
    $emulator "$bin" "$mode" "$work/$f.mxr" >/dev/null 2>"$work/err.txt"
    status=$?
    if [ "$status" -ne 2 ] || ! grep -q "line [0-9]" "$work/err.txt"; then
      echo "$f $mode: exit status $status, expected 2 with the line named:"; cat "$work/err.txt"; fails=1
    fi
  done
done
exit $fails
