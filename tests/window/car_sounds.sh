#!/usr/bin/env bash
# car_sounds.sh GAME OUTDIR: plays car_sounds.auto in the window with the game's sound recorded
# by SDL's disk audio driver (44.1 kHz mono 16-bit, as the shell mixes it), then checks in the
# recording that the brakes squeal at the hard stop and that the harder hit is the louder
# thud (car_sounds.py).
set -euo pipefail
here=$(dirname "$0")
game=$1 out=$2
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out/sound.raw"
bash "$here/window_test.sh" "$game" "$here/car_sounds.auto" "$out"
python3 -B "$here/car_sounds.py" "$out/sound.raw"
