#!/usr/bin/env bash
# Installs the Debian 12 packages QUARLO needs, when any is missing.
# Runs apt-get through sudo when not run as root.
set -euo pipefail

PACKAGES=(g++ cmake make ninja-build pkg-config libgtest-dev gputils gpsim clang libclang-rt-dev
          qt6-base-dev libqscintilla2-qt6-dev libgl-dev libxcb1-dev xvfb xauth openbox poppler-utils
          gpsim-dev libglib2.0-dev python3)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
