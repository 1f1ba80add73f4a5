#!/usr/bin/env bash
# smooth_edges.sh GAME OUTDIR: plays smooth_edges.auto in the window twice, with --antialias 1
# (the garages' turntables smoothed) and as the game starts (its AntiAliasing setting's
# default, off), then checks what the setting smooths: the garage's cars, whose edges gain the
# in-between tones of smoothing (many more colours in the 3D view than unsmoothed), and not
# the driving view, which stays as it is without smoothing, pixel for pixel.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
game=$1 out=$2
rm -rf "$out"
mkdir -p "$out"
garages=$out/garages_game
printf '#!/bin/sh\nexec "%s" --antialias 1 "$@"\n' "$game" >"$garages"
chmod +x "$garages"
bash "$here/window_test.sh" "$garages" "$here/smooth_edges.auto" "$out/garages"
bash "$here/window_test.sh" "$game" "$here/smooth_edges.auto" "$out/plain"
# The cars on the turntable, below the title and above the buttons.
colours() { convert "$1" -crop 800x200+480+230 +repage -format %k info:; }
smooth=$(colours "$out/garages/0_garage.png") sharp=$(colours "$out/plain/0_garage.png")
echo "smooth edges: the garage's cars in $smooth colours smoothed, $sharp without"
if [ "$smooth" -lt $((sharp * 3 / 2)) ]; then
  echo "smooth edges: the garage is not smoothed with --antialias 1"
  exit 1
fi
differing=$(compare -metric AE "$out/garages/1_level.png" "$out/plain/1_level.png" null: 2>&1 || true)
if [ "$differing" != 0 ]; then
  echo "smooth edges: the parking level is smoothed with --antialias 1 ($differing pixels differ)"
  exit 1
fi
echo "smooth edges: the parking level as without smoothing"
