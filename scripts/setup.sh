#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the game need
# (xvfb: the window tests run the game in a virtual X display; openssl and
# python3-aiosmtpd: the mail tests make a certificate and run a local server).
# Skips the package manager entirely when everything is already there, so
# repeated runs (CI, the README commands) cost nothing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libpugixml-dev libsqlite3-dev libicu-dev zlib1g-dev
  libcurl4-openssl-dev libssl-dev libjpeg62-turbo-dev libpng-dev
  libglm-dev libcli11-dev libfmt-dev fonts-dejavu-core
  clang-14 libclang-rt-14-dev xvfb
  openssl python3-aiosmtpd
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update
"${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
