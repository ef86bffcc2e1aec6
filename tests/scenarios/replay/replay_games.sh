#!/usr/bin/env bash
# replay_games.sh BINARY SECONDS: every game scene this build has (build indices 3 to 8), played
# by the autopilot for SECONDS, recorded and replayed to the same trace (see replay_check.sh).
set -u
bin="$1"; seconds="$2"
here=$(dirname "$0")
. "$here/../emulator.sh"
played=0
for scene in 3 4 5 6 7 8; do
  probe=$(mktemp -d)
  $(emulator_for "$bin") "$bin" --headless --store "$probe/s.db" --start-scene "$scene" --max-seconds 0.1 >/dev/null 2>"$probe/err.txt"
  missing=$(grep -c "no such scene" "$probe/err.txt")
  rm -rf "$probe"
  [ "$missing" -gt 0 ] && continue
  out=$("$here/replay_check.sh" "$bin" - --autopilot --start-scene "$scene" --max-seconds "$seconds" --seed "$scene") \
    || { echo "scene $scene: $out"; exit 1; }
  echo "scene $scene: $out"
  played=$((played + 1))
done
[ "$played" -gt 0 ] || { echo "no game scene in this build"; exit 1; }
exit 0
