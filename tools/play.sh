#!/usr/bin/env bash
# Sets up, builds and plays, starting at the main menu; any arguments go to the game (see
# README).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
exec build/app/grillvane "$@"
