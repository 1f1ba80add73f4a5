#!/usr/bin/env bash
# Installs the Debian 12 packages lplate needs to build, play and test
# (--test adds the tests' tools, --bench the benchmarks').
# Runs apt-get only when something is missing; uses sudo when not root.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core libfontconfig-dev
  libbox2d-dev libsqlite3-dev nlohmann-json3-dev libfmt-dev libcli11-dev libglm-dev
  libgtest-dev libgmock-dev libbenchmark-dev
)
case "${1:-}" in
  --test)
    # Fuzzing needs clang's libFuzzer runtime.
    packages+=(clang libclang-rt-dev)
    # The window tests: an X server without a display, mouse input sent to
    # it, and a look at the screenshots.
    packages+=(xvfb xdotool imagemagick)
    # The repository's checks: the sources' format, the scenes regenerated
    # from their scripts.
    packages+=(clang-format python3)
    # The Debian package's check: its library dependencies, its AppStream
    # metadata and desktop entry validated, the icons' sizes read.
    packages+=(dpkg-dev appstream desktop-file-utils file)
    ;;
  --bench)
    # Frame times are taken in a window on an X server without a display;
    # the suite clicks through the start screen to reach the main menu.
    packages+=(xvfb xdotool)
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1; then
  sudo=(sudo)
else
  echo "error: these packages are missing and there is no sudo to install them as $(whoami): ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
