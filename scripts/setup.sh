#!/usr/bin/env bash
# Installs the Debian packages tzprint needs to build, test and benchmark.
# Safe to run again: packages already present are skipped.
set -euo pipefail
packages=(
  cmake g++ make pkg-config clang libclang-rt-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libgeos-dev
  libfreetype-dev libfontconfig-dev libcairo2-dev fonts-wqy-microhei
  libcli11-dev nlohmann-json3-dev
  python3-ezdxf poppler-utils
  dpkg-dev file
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi
echo "setup: installing ${missing[*]}"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
