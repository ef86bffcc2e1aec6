#!/bin/sh
# Takes the game-scene screenshots of every game on the judged displays:
#   take_screens.sh MOXEL OUTDIR [SCENE...]   (scenes default to 3 4 5 6 7 8, the six games)
# Each run writes OUTDIR/game<N>_<display>/*.png.
set -e
moxel=$1
out=$2
shift 2
scenes=${*:-3 4 5 6 7 8}
here=$(cd "$(dirname "$0")" && pwd)
for scene in $scenes; do
  for display in 1080x1920 1440x2960 720x1280; do
    dir="$out/game$((scene - 2))_$display"
    mkdir -p "$dir"
    (cd "$dir" && "$moxel" --headless --display "$display" --seed 3 --start-scene "$scene" \
      --store "$dir/settings.db" --script "$here/game_screens.mxs" > log.txt 2>&1) ||
      echo "game $((scene - 2)) at $display: failed, see $dir/log.txt"
  done
done
