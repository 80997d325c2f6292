#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the build needs and the machine lacks.
set -euo pipefail
PACKAGES=(
  build-essential cmake pkg-config                      # compiler and build
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev   # window, pictures, text, sound
  libbox2d-dev libtinyxml2-dev                          # physics, XML parser
  libgif-dev                                            # GIF pictures
  libpng-dev                                            # quick PNG encoding of photos and drawings
  libgl1-mesa-dri libegl-mesa0                          # GL for headless runs
  python3 python3-pil espeak-ng vorbis-tools            # resource-pack generator, spoken lines and their encoder
  fonts-dejavu-core fonts-dejavu-extra fonts-noto-core fonts-noto-cjk   # bundled fonts for all eleven languages (CJK regular and bold)
  fonts-comfortaa                                       # the rounded bold face of the day labels
)
if [[ "${1:-}" == "--test" ]]; then
  PACKAGES+=(libgtest-dev libbenchmark-dev clang libclang-rt-14-dev)   # tests, benchmarks, fuzzing (its runtime)
  PACKAGES+=(libsfml-dev xvfb)                          # the sprite bench's SFML side and the X server it draws on
  PACKAGES+=(desktop-file-utils appstream)              # validators of the menu entry and the metainfo
  PACKAGES+=(lintian)                                   # Debian's checker of the packages
  PACKAGES+=(openjdk-17-jdk-headless)                   # the phone library's tests in a Java VM
fi
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""; [[ $(id -u) -ne 0 ]] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
