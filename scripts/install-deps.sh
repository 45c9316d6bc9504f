#!/usr/bin/env bash
# Installs the Debian packages the game builds against, and only those that are missing.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev
    libsdl2-dev libepoxy-dev libimgui-dev libbullet-dev libopenal-dev
    libstb-dev fonts-dejavu-core libtweeny-dev
    xvfb xauth libgl1-mesa-dri libegl-mesa0 libx11-dev
    libsqlite3-dev libssl-dev libcli11-dev libfmt-dev nlohmann-json3-dev
    dpkg-dev file desktop-file-utils appstream python3
)

missing=()
for p in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "installing: ${missing[*]}" >&2
install=(apt-get install -y -q --no-install-recommends "${missing[@]}")
if [[ $(id -u) -eq 0 ]]; then
    sudo=()
elif command -v sudo >/dev/null 2>&1; then
    sudo=(sudo)
else
    echo "missing packages; as root run: apt-get update && ${install[*]}" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
# A fresh machine may have never fetched the package lists; retry once after fetching them.
"${sudo[@]}" "${install[@]}" >/dev/null || {
    "${sudo[@]}" apt-get update -q >/dev/null
    "${sudo[@]}" "${install[@]}" >/dev/null
}
