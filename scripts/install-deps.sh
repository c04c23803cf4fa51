#!/usr/bin/env bash
# Installs the Debian packages the program, its tests and benchmarks need.
# Safe to run again: packages already present are left alone.
#   install-deps.sh        what building, testing and the benchmarks need
#   install-deps.sh fuzz   and clang with its fuzzer runtime (scripts/fuzz.sh)
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config git
  qt6-base-dev libgl-dev
  libmariadb-dev mariadb-server mariadb-client
  libcurl4-openssl-dev libssl-dev libzint-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  python3 python3-aiosmtpd
  # the contact tests read our vCards back with an independent reader
  python3-vobject
  ccache mold clang-format
  fonts-dejavu-core fonts-liberation2
  cups printer-driver-cups-pdf poppler-utils
  # the EHF tests run the official Peppol rules (XSLT) with Saxon
  default-jre-headless libsaxonhe-java
  # the Galera test cluster (scripts/test.sh --galera) and the Debian package
  galera-4 rsync dpkg-dev file lintian
  # the embedded browser window, and a private X server for its test when offscreen fails
  qt6-webengine-dev xvfb xauth
)
[ "${1:-}" = fuzz ] && packages+=(clang libclang-rt-14-dev)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = "installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installerer: ${missing[*]}"
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
# The distribution's own server must not start on install; we run private ones.
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive RUNLEVEL=1 \
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
