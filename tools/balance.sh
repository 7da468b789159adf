#!/usr/bin/env bash
# The balance report: every player profile plays the career with and without spending over
# several seeds; writes docs/balance.md and docs/balance.png. Arguments go to tools/balance.py
# (--seeds 1,2,3, --jobs N, --out DIR).
set -euo pipefail
cd "$(dirname "$0")/.."

source tools/packages.sh
ensure_packages "${base_packages[@]}" "${balance_packages[@]}"
tools/setup.sh >/dev/null
# Debian's own Python, which the matplotlib package serves.
exec /usr/bin/python3 tools/balance.py build/app/grillvane "$@"
