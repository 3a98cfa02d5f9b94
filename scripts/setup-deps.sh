#!/usr/bin/env bash
# Installs the Debian packages Tarv PDV needs to build, run and test.
# Safe to run again: apt-get skips what is already installed.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config git
  qt6-base-dev qt6-base-dev-tools libqt6sql6-mysql qt6-translations-l10n
  qt6-serialport-dev qt6-charts-dev qt6-svg-dev libqt6opengl6-dev libgl-dev
  mariadb-server mariadb-client
  libssl-dev openssl libxml2-dev libcurl4-openssl-dev zlib1g-dev
  libqrencode-dev libzip-dev libjpeg-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xmlsec1 libxmlsec1-dev gzip zip unzip
  poppler-utils zbar-tools
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
  # The package starts a system-wide server; the program and the tests run their own.
  if command -v systemctl >/dev/null 2>&1 && systemctl is-active --quiet mariadb 2>/dev/null; then
    $SUDO systemctl stop mariadb || true
    $SUDO systemctl disable mariadb || true
  fi
fi
