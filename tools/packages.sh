# Sourced by the set-up scripts: the Debian packages each build needs, and the one routine that
# installs the missing ones. As root it runs apt-get itself; otherwise it prints the exact line
# and stops, so a user sees every missing package at once.

base_packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libsqlite3-dev nlohmann-json3-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core
)

# The site compresses its files with brotli and draws its icons with rsvg-convert.
web_packages=(emscripten python3 brotli librsvg2-bin)

# What the balance report (tools/balance.sh) adds: Debian's Python with matplotlib for its picture.
balance_packages=(python3 python3-matplotlib)

# Only for making assets again (tools/make_sounds.py encodes with oggenc, tools/make_font.py cuts
# the font with fontTools); the builds use the files in assets/ as they are.
asset_tool_packages=(vorbis-tools python3-fonttools)

# What the fuzz targets (tools/fuzz.sh) add: clang++ and its libFuzzer runtime, which the clang
# package only recommends.
fuzz_packages=(clang libclang-rt-14-dev)

# What the browser test adds. A node that came from elsewhere (with its own npm) serves as well
# as Debian's.
web_test_packages() {
  echo chromium
  command -v node >/dev/null || echo nodejs
  command -v npm >/dev/null || echo npm
}

ensure_packages() {
  local missing=() p status
  for p in "$@"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$p")
  done
  ((${#missing[@]})) || return 0
  # The same package can be asked for by two lists.
  mapfile -t missing < <(printf '%s\n' "${missing[@]}" | awk '!seen[$0]++')
  local line="apt-get install -y --no-install-recommends ${missing[*]}"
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
}
