#!/usr/bin/env bash
# Shared by ./play and ./test: install what is missing, then configure and build into build/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

ensure_packages() {
  local missing=()
  while read -r pkg; do
    [[ -z "$pkg" || "$pkg" == \#* ]] && continue
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done < "$root/tools/packages.txt"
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

build() {
  local type="${1:-RelWithDebInfo}"
  local werror="${2:-OFF}"
  local dir="$root/build"
  if [[ ! -f "$dir/build.ninja" ]]; then
    cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" -DFIELDFIRE_WERROR="$werror"
  else
    # Re-configure only when the cached options differ; ninja re-runs CMake itself when lists change.
    if ! grep -q "FIELDFIRE_WERROR:BOOL=$werror" "$dir/CMakeCache.txt"; then
      cmake "$dir" -DFIELDFIRE_WERROR="$werror"
    fi
  fi
  cmake --build "$dir" --parallel "$(nproc)"
}
