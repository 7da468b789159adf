#!/usr/bin/env bash
# Builds the browser version and serves it as a web server for the game should (tools/
# serve_site.py: compressed copies, types, cache headers): http://localhost:PORT/ on this
# computer (PORT is the first argument, 8080 without one), http://ADDRESS:PORT/ from a phone or
# tablet on the same network. Ctrl+C stops the server.
set -euo pipefail
cd "$(dirname "$0")/.."
port=${1:-8080}
tools/setup_web.sh
echo "web: serving build-web/site at http://localhost:$port/"
for address in $(hostname -I 2>/dev/null || true); do
  [[ "$address" == *:* ]] || echo "web: on the same network: http://$address:$port/"
done
exec python3 tools/serve_site.py build-web/site --port "$port" --bind 0.0.0.0
