#!/usr/bin/env bash
# Installs what the browser build needs (Debian's emscripten; with --test also chromium and
# node for the browser test), then builds it into build-web/site. As root it runs apt-get
# itself; otherwise it prints the exact line and stops.
set -euo pipefail
cd "$(dirname "$0")/.."

source tools/packages.sh
packages=("${web_packages[@]}")
[[ "${1:-}" == "--test" ]] && mapfile -t -O ${#packages[@]} packages < <(web_test_packages)
ensure_packages "${packages[@]}"

# Debian's emscripten runs its tools with the system's node and python.
export NODE_PATH=/usr/share/nodejs EMSDK_PYTHON=/usr/bin/python3
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-web -j"$(nproc)"
