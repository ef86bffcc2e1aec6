#!/usr/bin/env bash
# shoot.sh BINARY OUTDIR [SCRIPT ...]: runs each screenshot script headless at the three judged
# displays on a fresh store; the pictures land in OUTDIR/<display>/ under the names the scripts give.
set -eu
bin=$(realpath "$1"); out=$2; shift 2
here=$(cd "$(dirname "$0")" && pwd)
scripts=()
for s in "$@"; do scripts+=("$(realpath "$s")"); done
# game_screens.mxs needs a game scene to start in: take_screens.sh runs it.
if [ ${#scripts[@]} -eq 0 ]; then
  for s in "$here"/*.mxs; do [ "$(basename "$s")" = game_screens.mxs ] || scripts+=("$s"); done
fi
for display in 1080x1920 1440x2960 720x1280; do
  mkdir -p "$out/$display"
  for script in "${scripts[@]}"; do
    store=$(mktemp -u)
    (cd "$out/$display" && "$bin" --headless --display "$display" --store "$store" --seed 1 \
      --script "$script" >/dev/null) || echo "failed: $script at $display"
    rm -f "$store"
  done
done
