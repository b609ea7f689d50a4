# Shared set-up for ./play and ./test: make sure Debian's packages are there, then configure build/.
# Sourced, not run: it sets INKLING_BUILD_DIR for the caller.

INKLING_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  clang-14 clang-format-14
  libsqlite3-dev sqlite3 nlohmann-json3-dev libsimdjson-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev libglu1-mesa-dev
  libvorbis-dev libogg-dev
  fonts-dejavu-core fonts-noto-cjk
  xdg-utils
  clang-16 lld-16 libc++-16-dev-wasm32 libc++abi-16-dev-wasm32 libclang-rt-16-dev-wasm32 wasi-libc
  python3-fonttools python3-brotli chromium
  libclang-rt-14-dev
)
# Node for the browser test's driver: Debian's, unless a node with npm is already installed.
if ! command -v npm >/dev/null 2>&1; then
  INKLING_PACKAGES+=(nodejs npm)
fi

# A script that needs more (tools/sounds/measure.sh: sox) sets INKLING_EXTRA_PACKAGES before sourcing this.
inkling_missing_packages() {
  local missing=()
  local pkg
  for pkg in "${INKLING_PACKAGES[@]}" "${INKLING_EXTRA_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  echo "${missing[@]}"
}

inkling_install_packages() {
  local missing
  missing=$(inkling_missing_packages)
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing missing Debian packages: $missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    # shellcheck disable=SC2086
    apt-get install -y -qq --no-install-recommends $missing
  else
    echo "Some Debian packages are missing. Install them with:" >&2
    echo "  sudo apt-get install -y $missing" >&2
    exit 1
  fi
}

inkling_configure() {
  INKLING_BUILD_DIR=${INKLING_BUILD_DIR:-build}
  if [ ! -f "$INKLING_BUILD_DIR/build.ninja" ]; then
    cmake -S . -B "$INKLING_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@"
  fi
}

# The clang build, in build/clang: everything again with clang under -Werror, AddressSanitizer and
# UndefinedBehaviorSanitizer, with the fuzz targets; ./test runs its tests too (the same suite, the fuzz
# targets' smoke runs and a sanitized autoplay). -O1 keeps the sanitized tests quick without a long compile;
# clang's warnings all come from its front end. NDEBUG as in the main build.
inkling_configure_clang() {
  INKLING_CLANG_BUILD_DIR=${INKLING_CLANG_BUILD_DIR:-$INKLING_BUILD_DIR/clang}
  if [ ! -f "$INKLING_CLANG_BUILD_DIR/build.ninja" ]; then
    cmake -S . -B "$INKLING_CLANG_BUILD_DIR" -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE= \
      "-DCMAKE_CXX_FLAGS=-O1 -gline-tables-only -DNDEBUG" -DINKLING_PRECOMPILE_HEADERS=ON \
      -DINKLING_SANITIZE=ON -DINKLING_FUZZ=ON >/dev/null
  fi
}

inkling_install_packages
