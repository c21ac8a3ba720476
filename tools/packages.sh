# Sourced by ./run and ./run-tests: makes sure the Debian packages a build needs are there.
# As root the missing ones are installed with apt-get; otherwise they are named and the
# script stops.

ensure_packages() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null; then
    echo "Installing missing packages: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get install -y --no-install-recommends "${missing[@]}" ||
      { apt-get update && apt-get install -y --no-install-recommends "${missing[@]}"; }
  else
    echo "These Debian packages are needed: ${missing[*]}" >&2
    echo "Install them with: sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
}

BUILD_PACKAGES=(cmake ninja-build g++ pkgconf libncurses-dev libboost-dev libcairo2-dev libfontconfig-dev fonts-dejavu-core libxlsxwriter-dev libzip-dev libexpat1-dev libchafa-dev libplplot-dev plplot-driver-cairo nlohmann-json3-dev)
TEST_PACKAGES=(gcc libgtest-dev libgmock-dev libbenchmark-dev tmux clang-format clang libclang-rt-dev poppler-utils unzip lintian strace)
