#!/usr/bin/env bash
# Sets up, builds and plays. Without arguments it plays career level 1; any arguments go to the
# game instead (see README).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
if (($# == 0)); then set -- --level 1; fi
exec build/app/grillvane "$@"
