# The browser build, for ./play --web and ./test: sourced after tools/setup.sh.
#   inkling_build_web: configures build/wasm (once) and writes the site to build/web/.
#   inkling_install_web_driver: the npm package that drives the installed Chromium in the browser test,
#     installed into node_modules/ from package-lock.json when missing.

INKLING_WEB_BUILD_DIR=${INKLING_WEB_BUILD_DIR:-build/wasm}

inkling_build_web() {
  if [ ! -f "$INKLING_WEB_BUILD_DIR/build.ninja" ]; then
    cmake -S web -B "$INKLING_WEB_BUILD_DIR" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/wasm32-wasi.cmake" \
      -Wno-dev >/dev/null
  fi
  cmake --build "$INKLING_WEB_BUILD_DIR"
}

inkling_install_web_driver() {
  [ -f node_modules/playwright-core/package.json ] && return 0
  echo "Installing the browser driver (npm ci)"
  npm ci --no-audit --no-fund --loglevel=error
}
