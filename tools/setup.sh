#!/usr/bin/env bash
# Installs the Debian packages the build needs, then configures and builds.
# As root it runs apt-get itself; otherwise it prints the exact line and stops.
set -euo pipefail
cd "$(dirname "$0")/.."

source tools/packages.sh
ensure_packages "${base_packages[@]}"

build_type=${BUILD_TYPE:-RelWithDebInfo}
build_dir=${BUILD_DIR:-build}
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE="$build_type" "$@" >/dev/null
cmake --build "$build_dir" -j"$(nproc)"
