#!/usr/bin/env bash
# Installs what the build, the game and the tests need on a Debian machine
# (clang for the sanitizer build and the fuzz targets, a virtual X server
# and the X client libraries for the real-window test).
# Safe to run again: it installs only what is missing.
set -euo pipefail
PKGS=(build-essential cmake pkg-config git
      libsdl2-dev libpng-dev zlib1g-dev libjpeg62-turbo-dev
      libogg-dev libvorbis-dev libmpg123-dev
      libfreetype-dev libfontconfig-dev fonts-ipafont-gothic
      libgtest-dev googletest
      clang libclang-rt-dev xvfb libx11-dev libxtst-dev)
if [[ "${QUILLVARN_BENCH:-0}" == 1 ]]; then PKGS+=(libpixman-1-dev); fi
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""; [[ $(id -u) -ne 0 ]] && SUDO=sudo
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
