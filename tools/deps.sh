#!/usr/bin/env bash
# The one list of Debian packages the game, its asset build and its tests need.
# Sourced by ./play and ./test: installs what is missing when run as root,
# otherwise names the missing packages and how to get them.
QM_PACKAGES=(
  cmake ninja-build g++ pkg-config clang-format
  rapidjson-dev libpixman-1-dev libpng-dev libjpeg62-turbo-dev
  libfreetype-dev fonts-dejavu-core libpugixml-dev libsqlite3-dev
  libsdl2-dev libsdl2-mixer-dev openjdk-17-jdk-headless
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev
  librsvg2-bin sox libsox-fmt-all python3 locales
  xvfb xdotool x11-apps
)

qm_missing_packages() {
  local missing=()
  for pkg in "${QM_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  echo "${missing[@]}"
}

qm_ensure_packages() {
  local missing
  missing=$(qm_missing_packages)
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing missing packages: $missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq && apt-get install -y -qq $missing >/dev/null || {
      echo "error: apt-get could not install: $missing" >&2
      return 1
    }
  else
    echo "error: these Debian packages are missing: $missing" >&2
    echo "install them with: sudo apt-get install $missing" >&2
    return 1
  fi
}
