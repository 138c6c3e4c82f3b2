#!/bin/bash
# Installs the Debian packages the build needs, when any is missing; with
# "fuzz", also the fuzzer that tools/fuzz.sh runs; with "dev", also a compiler
# cache, what playing the game in a window under Xvfb takes, the programs
# that made the sample files of the fuzz corpora (no test runs them) and a
# second General MIDI soundfont (FluidR3_GM) to try the music and its tests on.
set -e
PACKAGES="cmake ninja-build g++ pkg-config libgtest-dev libbenchmark-dev \
  libsdl2-dev libfluidsynth-dev timgm6mb-soundfont libsqlite3-dev \
  libfreetype-dev libfontconfig-dev fonts-ipafont-mincho fonts-ipafont-gothic libpng-dev xvfb"
FUZZ_PACKAGES="afl++"
DEV_PACKAGES="ccache xdotool imagemagick sox jq netpbm abcmidi fluid-soundfont-gm"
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
