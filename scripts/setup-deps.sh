#!/usr/bin/env bash
# Installs the Debian packages Tarv PDV needs to build, run and test.
# Safe to run again: apt-get skips what is already installed.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config git
  lld  # links the tests and benchmarks several times faster than the default linker
  # Qt: widgets, SQL (MySQL driver), network, printing of the lists and the
  # system printer; Qt's GUI CMake files need the OpenGL headers.
  qt6-base-dev qt6-base-dev-tools libqt6sql6-mysql qt6-translations-l10n
  libqt6opengl6-dev libgl-dev
  mariadb-server mariadb-client
  libssl-dev openssl libxml2-dev libcurl4-openssl-dev zlib1g-dev libzip-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xmlsec1 libxmlsec1-dev gzip zip unzip
  libxml2-utils  # xmllint: the tests check the NF-e requests and files against the public schemas
  poppler-utils zbar-tools
  faketime  # scripts/test-at-date.sh: the test servers under a shifted clock
  datefudge  # scripts/test-at-date.sh: the tests under the same shifted clock
  xvfb xdotool  # the program driven on a virtual display with real keys and clicks
  libqrencode-dev
  # The access lists of files and folders: the library and services-file
  # check reads them (libacl), and the tests set them (setfacl).
  libacl1-dev acl
  libzint-dev  # the barcodes drawn on the A4 labels (zbar-tools decodes them in the tests)
  libxlsxwriter-dev xlsx2csv  # the previews' Excel export (the tests read the workbooks back with xlsx2csv)
  libreoffice-writer-nogui libreoffice-calc-nogui  # the tests open the exported RTF and CSV files as an accountant does
  # The families the printed pages ask for by name (Liberation Sans, Mono and
  # Serif, metric-compatible with the layouts' Arial, Courier New and Times
  # New Roman), so that a page takes the same lines on every machine.
  fontconfig fonts-liberation2
  # A shop's machine: the pt_BR.UTF-8 locale (made below) and Brazil's zones.
  locales tzdata
)

# Planned: installed now so that the machines are ready for the subsystems
# that will use them, but linked by nothing yet (the build looks for them
# without requiring them).
PLANNED=(
  qt6-serialport-dev  # serial devices (scales, fiscal printers) through Qt
  qt6-charts-dev      # the charts of the reports
  qt6-svg-dev         # vector pictures of the screens and reports
  libjpeg-dev         # product pictures
)

missing=()
for p in "${PACKAGES[@]}" "${PLANNED[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  # Another installation (a fresh machine's automatic updates) may hold
  # apt's locks: each step waits for them up to TARV_APT_LOCK_WAIT seconds
  # (five minutes by default), saying what it waits for, then goes on or
  # stops naming the process that holds them.  dpkg's locks are waited for
  # by apt itself too (its lock timeout), for one taken in between.
  source "$(dirname "$0")/apt-locks.sh"
  lock_wait=${TARV_APT_LOCK_WAIT:-300}
  eval "$(apt-config shell lists Dir::State::lists/d archives Dir::Cache::archives/d dpkg_status Dir::State::status/f)"
  admin=$(dirname "${dpkg_status:-/var/lib/dpkg/status}")
  locks="${lists:-/var/lib/apt/lists/}lock ${archives:-/var/cache/apt/archives/}lock $admin/lock-frontend $admin/lock"
  apt_run "$lock_wait" "$locks" $SUDO apt-get -o DPkg::Lock::Timeout="$lock_wait" update -q
  apt_run "$lock_wait" "$locks" $SUDO apt-get -o DPkg::Lock::Timeout="$lock_wait" install -y -q --no-install-recommends \
    "${missing[@]}"
  # A freshly installed server package starts a system-wide server; the
  # program and the tests run their own.  A server that was there before is
  # the machine's business and is left as it is.
  for p in "${missing[@]}"; do
    if [ "$p" = mariadb-server ] && command -v systemctl >/dev/null 2>&1 &&
        systemctl is-active --quiet mariadb 2>/dev/null; then
      echo "setup-deps: mariadb-server was just installed; stopping and disabling its system service" \
           "(Tarv PDV and its tests start private servers of their own)."
      $SUDO systemctl stop mariadb || true
      $SUDO systemctl disable mariadb || true
    fi
  done
fi

# A shop's machine runs in pt_BR.UTF-8, and CI runs the suite under it
# (.ci/run): the locale is made where it is missing.
if ! locale -a 2>/dev/null | grep -qiE '^pt_BR\.utf-?8$'; then
  echo "setup-deps: making the pt_BR.UTF-8 locale (localedef)"
  if [ "$(id -u)" -ne 0 ]; then sudo localedef -i pt_BR -f UTF-8 pt_BR.UTF-8; else localedef -i pt_BR -f UTF-8 pt_BR.UTF-8; fi
fi
