#!/usr/bin/env bash
# engine_sound.sh GAME OUTDIR: plays engine_sound.auto in the window with the game's sound
# recorded by SDL's disk audio driver (raw samples, as the shell mixes them: 44.1 kHz mono
# 16-bit), then checks in the recording that the engine idles at rest and that its note rises
# with the speed (engine_pitch.py).
set -euo pipefail
here=$(dirname "$0")
game=$1 out=$2
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$out/sound.raw"
bash "$here/window_test.sh" "$game" "$here/engine_sound.auto" "$out"
python3 -B "$here/engine_pitch.py" "$out/sound.raw"
