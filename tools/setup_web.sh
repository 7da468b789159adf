#!/usr/bin/env bash
# Installs what the browser build needs (Debian's emscripten; with --test also chromium and
# node for the browser test), then builds it into build-web/site. As root it runs apt-get
# itself; otherwise it prints the exact line and stops.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(emscripten python3 fonts-dejavu-core)
if [[ "${1:-}" == "--test" ]]; then
  packages+=(chromium)
  # A node that came from elsewhere (with its own npm) serves as well as Debian's.
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]})); then
  line="apt-get install -y --no-install-recommends ${missing[*]}"
  if [[ $(id -u) -eq 0 ]]; then
    echo "setup: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q || true
    # shellcheck disable=SC2086
    $line
  else
    echo "setup: missing Debian packages. Run as root:"
    echo "  sudo $line"
    exit 1
  fi
fi

# Debian's emscripten runs its tools with the system's node and python.
export NODE_PATH=/usr/share/nodejs EMSDK_PYTHON=/usr/bin/python3
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-web -j"$(nproc)"
