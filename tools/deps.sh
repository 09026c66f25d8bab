# Installs the Debian packages the build and the tests need; sourced by ./run and ./test.
LG_PACKAGES=(cmake ninja-build g++ pkg-config ccache python3 hunspell
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev fonts-dejavu-core
  nlohmann-json3-dev libcurl4-openssl-dev libcpp-httplib-dev libssl-dev
  libcairo2-dev libpango1.0-dev poppler-utils
  help2man dpkg-dev file strace desktop-file-utils appstream)  # the man pages, package and its test
# The web edition (tools/web/): the WebAssembly toolchain, Node.js and a browser for its tests.
LG_PACKAGES+=(clang-14 lld-14 wasi-libc libc++-14-dev-wasm32 libc++abi-14-dev-wasm32
  libclang-rt-14-dev-wasm32 nodejs chromium)
# Debian's npm, unless the installed Node.js brings its own.
command -v npm >/dev/null || LG_PACKAGES+=(npm)

# Installs the named packages with apt-get when run as root; otherwise says what to run and exits.
lg_install_packages() {
  [ $# -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: $*" >&2
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq >&2 || true
    apt-get install -y --no-install-recommends "$@" >&2
  else
    echo "Missing packages: $*" >&2
    echo "Run: sudo apt-get install -y --no-install-recommends $*" >&2
    exit 1
  fi
}

lg_ensure_packages() {
  local missing=()
  for p in "${LG_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  lg_install_packages "${missing[@]}"
}
