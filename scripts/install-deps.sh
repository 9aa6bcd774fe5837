#!/usr/bin/env bash
# Installs the Debian packages Ridgefire builds and tests with.
# Does nothing when every package is already there; otherwise runs apt-get,
# as root directly or through sudo (and says which).
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format python3
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libglm-dev
  libbullet-dev librecast-dev
  libstb-dev libfontconfig-dev fonts-dejavu-core
  libsqlite3-dev sqlite3 libfmt-dev
  libdbus-1-dev dbus-daemon
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth mesa-utils libgl1-mesa-dri libegl-dev libgles-dev
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if [[ ${#missing[@]} -eq 0 ]]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  run=()
else
  echo "install-deps: not root, using sudo"
  run=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${run[@]}" apt-get update -qq || echo "install-deps: apt-get update failed, trying the package lists at hand"
"${run[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
