#!/usr/bin/env bash
# Shared by ./play, ./test and the tools: install what is missing, then configure and build
# (into build/ unless told otherwise).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# ensure_packages [LIST]: the Debian packages of LIST (default tools/packages.txt), one a line.
ensure_packages() {
  local list="${1:-$root/tools/packages.txt}"
  local missing=()
  while read -r pkg; do
    [[ -z "$pkg" || "$pkg" == \#* ]] && continue
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done < "$list"
  [[ ${#missing[@]} -eq 0 ]] && return 0
  if [[ $(id -u) -eq 0 ]]; then
    echo "Installing: ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
  else
    echo "Missing Debian packages. Install them with:"
    echo "  sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
}

# configure TYPE WERROR [DIR [CMAKE_ARGS...]]: sets up DIR (default build/) once.
configure() {
  local type="${1:-RelWithDebInfo}"
  local werror="${2:-OFF}"
  local dir="$root/${3:-build}"
  if [[ ! -f "$dir/build.ninja" ]]; then
    cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" -DFIELDFIRE_WERROR="$werror" "${@:4}"
  else
    # Re-configure only when the cached options differ; ninja re-runs CMake itself when lists change.
    if ! grep -q "FIELDFIRE_WERROR:BOOL=$werror" "$dir/CMakeCache.txt"; then
      cmake "$dir" -DFIELDFIRE_WERROR="$werror"
    fi
  fi
}

# build TYPE WERROR [DIR [CMAKE_ARGS...]]: configures DIR, then builds everything in it.
build() {
  configure "$@"
  cmake --build "$root/${3:-build}" --parallel "$(nproc)"
}
