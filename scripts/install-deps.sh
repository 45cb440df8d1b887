#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the program need.
# Does nothing when every package is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache mold
  qt6-base-dev qt6-base-private-dev qt6-qpa-plugins
  libqt6sql6-sqlite libqt6sql6-psql
  qt6-serialport-dev qt6-multimedia-dev qt6-webengine-dev
  libsqlite3-dev libpq-dev libsodium-dev libzip-dev libcurl4-openssl-dev pxlib-dev
  libxlsxwriter-dev libfreexl-dev
  libbenchmark-dev
  qt6-translations-l10n
  fonts-nanum xvfb xauth xdotool x11-xserver-utils sqlite3 python3 poppler-utils
  zip unzip openssl python3-aiosmtpd
  postgresql postgresql-client
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends "${missing[@]}"
