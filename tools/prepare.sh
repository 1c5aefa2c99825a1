# Shared by ./play and ./check, which source it from the project's root.

step() { printf '\n== %s\n' "$*" >&2; }

# Installs what is missing of the packages that the arguments name.
install_packages() {
  if ! command -v dpkg-query >/dev/null; then
    step "This is no Debian system: see tools/packages.txt for what the project needs"
    return
  fi
  local package missing=() as_root=()
  for package in "$@"; do
    dpkg-query -W -f='${db:Status-Status}\n' "$package" 2>/dev/null | grep -qx installed || missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  step "Installing the missing packages: ${missing[*]}"
  ((EUID == 0)) || as_root=(sudo)
  "${as_root[@]}" apt-get update
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

packages_to_play() { sed -e 's/#.*//' -e '/^\[check\]/,$d' tools/packages.txt; }
packages_to_check() { sed -e 's/#.*//' -e '/^\[check\]/d' tools/packages.txt; }

# Builds the named targets, or all of them, and bakes the content.
build_and_bake() {
  step "Building"
  [ -f build/build.ninja ] || cmake --preset default
  ninja -C build "$@"
  step "Baking the content"
  build/bin/kvbake
}
