# Shared set-up for ./play and ./test: make sure Debian's packages are there, then configure build/.
# Sourced, not run: it sets INKLING_BUILD_DIR for the caller.

INKLING_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsqlite3-dev sqlite3 nlohmann-json3-dev libsimdjson-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev libglu1-mesa-dev
  fonts-dejavu-core fonts-noto-cjk
  xdg-utils
  clang libclang-rt-14-dev
)

inkling_missing_packages() {
  local missing=()
  local pkg
  for pkg in "${INKLING_PACKAGES[@]}"; do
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

# The second tree ./test builds: the same suite with clang, AddressSanitizer and UndefinedBehaviorSanitizer,
# and the fuzz targets (their smoke runs are tests of this tree). Sets INKLING_SANITIZE_DIR.
inkling_configure_sanitized() {
  INKLING_SANITIZE_DIR=${INKLING_SANITIZE_DIR:-build/sanitize}
  if [ ! -f "$INKLING_SANITIZE_DIR/build.ninja" ]; then
    cmake -S . -B "$INKLING_SANITIZE_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_COMPILER=clang++ -DINKLING_SANITIZE=ON -DINKLING_FUZZ=ON "$@"
  fi
}

inkling_install_packages
