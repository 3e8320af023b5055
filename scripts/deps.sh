#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
# Usage: scripts/deps.sh
set -euo pipefail

pkgs=(cmake ninja-build g++ clang libclang-rt-dev lld ccache pkg-config
      libgtest-dev libgmock-dev googletest libbenchmark-dev
      liblua5.1-0-dev libtinyxml2-dev libssl-dev libasio-dev libboost-dev
      libpng-dev libjpeg-dev zlib1g-dev)

missing=()
for p in "${pkgs[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" != "0" ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
