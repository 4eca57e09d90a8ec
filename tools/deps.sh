# Sourced by tools/test and tools/play: the Debian packages the project needs, installed when
# missing (as root) or named in the exact command to run (otherwise).
moffles_packages=(
  cmake ninja-build g++ clang pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev fonts-dejavu-core
  xvfb xauth
)
# Only for tools/web: the browser build (SDL compiled from Debian's sources) and its test.
moffles_web_packages=(
  emscripten nodejs npm chromium dpkg-dev libfreetype-dev python3-fonttools
)

moffles_install_missing() {
  local missing=() p
  for p in "${moffles_packages[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "Missing packages. Run:"
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
}
