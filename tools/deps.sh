#!/bin/bash
# Installs the Debian packages the build and its tests need (the tests of the
# real window run it under Xvfb with xdotool), when any is missing; with
# "fuzz", also the fuzzer that tools/fuzz.sh runs; with "dev", also a compiler
# cache, what recording the game's pictures and sound under Xvfb takes, the
# programs that made the sample files of the fuzz corpora (no test runs them)
# and a second General MIDI soundfont (FluidR3_GM) to try the music and its
# tests on.
set -e
PACKAGES="cmake ninja-build g++ pkg-config libgtest-dev libbenchmark-dev \
  libsdl2-dev libfluidsynth-dev timgm6mb-soundfont libsqlite3-dev \
  libfreetype-dev libfontconfig-dev fonts-ipafont-mincho fonts-ipafont-gothic libpng-dev libx11-dev libxext-dev xvfb xdotool"
FUZZ_PACKAGES="afl++"
DEV_PACKAGES="ccache imagemagick sox jq netpbm abcmidi fluid-soundfont-gm"
[ "$1" = fuzz ] && PACKAGES="$PACKAGES $FUZZ_PACKAGES"
[ "$1" = dev ] && PACKAGES="$PACKAGES $DEV_PACKAGES"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y $missing
fi
