#!/usr/bin/env bash
# Builds the Debian package from a configured, built folder and checks it as a player's machine
# would see it: what it holds, what it depends on, and that the game runs from it.
#   check-package.sh BUILD_DIR SOURCE_DIR VERSION SANITIZED
set -euo pipefail
build=$1 source=$2 version=$3 sanitized=$4

work=$(mktemp -d "${TMPDIR:-/tmp}/hopbrawl-package-XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; exit 1; }
arch=$(dpkg --print-architecture)
deb="$work/out/hopbrawl_${version}_${arch}.deb"
[[ -f $deb ]] || { ls "$work/out" >&2; echo "FAIL: no $deb" >&2; exit 1; }

[[ $(dpkg-deb -f "$deb" Package) == hopbrawl ]] || fail "package name"
[[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "package version"

dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/contents"
for path in /usr/bin/hopbrawl /usr/lib/hopbrawl/hopbrawl-window.so /usr/share/applications/org.hopbrawl.hopbrawl.desktop \
    /usr/share/metainfo/org.hopbrawl.hopbrawl.metainfo.xml \
    /usr/share/icons/hicolor/scalable/apps/hopbrawl.svg \
    /usr/share/icons/hicolor/{64x64,128x128,256x256}/apps/hopbrawl.png; do
    grep -qx "$path" "$work/contents" || fail "the package lacks $path"
done
grep -qE '^/usr/share/man/man6/hopbrawl\.6(\.gz)?$' "$work/contents" || fail "no manual page"

root="$work/root"
dpkg -x "$deb" "$root"
bin="$root/usr/bin/hopbrawl"
module="$root/usr/lib/hopbrawl/hopbrawl-window.so"

# Every library the binary or its window module loads must be a dependency, by the package that
# holds it; the font is read as a file, so it is named by hand.
depends=$(dpkg-deb -f "$deb" Depends)
deps=" $(sed -e 's/([^)]*)//g' -e 's/[,|]/ /g' <<<"$depends") "
[[ $deps == *" fonts-dejavu-core "* ]] || fail "fonts-dejavu-core is not a dependency: $depends"
for elf in "$bin" "$module"; do
    needed=$(readelf -d "$elf" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
    [[ -n $needed ]] || fail "$elf names no libraries"
    for name in $needed; do
        # The dynamic loader comes with libc6, like the C library itself.
        [[ $name == ld-linux* ]] && continue
        lib=$(ldd "$elf" | awk -v n="$name" '$1 == n && $3 ~ /^\// {print $3}')
        [[ -n $lib ]] || { fail "$name is not found"; continue; }
        # Merged /usr: the database may know the library by either of its names.
        owner=$(dpkg -S "$(readlink -f "$lib")" 2>/dev/null | head -1 | cut -d: -f1) || true
        [[ -n $owner ]] || owner=$(dpkg -S "$lib" 2>/dev/null | head -1 | cut -d: -f1) || true
        [[ -n $owner ]] || { fail "no package holds $lib"; continue; }
        [[ $deps == *" $owner "* ]] || fail "$lib comes from $owner, which is not a dependency"
    done
done

# Nothing inside may point back at the machine the package was built on. A sanitizer build is
# the one exception: its checks name the source files they report on, and nothing else may be.
source_files_only() {
    local line rest
    while IFS= read -r line; do
        rest=${line#"$source/"}
        [[ $line == *"$build"* || $rest == "$line" || ! $rest =~ ^[A-Za-z0-9_/.-]+\.(cpp|h|hpp)$ ]] &&
            return 1
    done
    return 0
}
while IFS= read -r -d '' file; do
    content=$file
    if [[ $file == *.gz ]]; then
        content="$work/unzipped"
        gzip -dc "$file" >"$content"
    fi
    grep -qF -e "$source" -e "$build" "$content" || continue
    if [[ ($file == "$root/usr/bin/hopbrawl" || $file == "$root/usr/lib/hopbrawl/hopbrawl-window.so") &&
        $sanitized == ON ]] &&
        strings -n 6 "$content" | grep -oE "/[^[:space:]\"]*" | grep -F -e "$source" -e "$build" |
        source_files_only; then
        continue
    fi
    fail "$file names a build path"
done < <(find "$root" -type f -print0)
readelf -d "$bin" >"$work/dynamic"
if grep -qE 'RPATH|RUNPATH' "$work/dynamic"; then fail "the binary has a run path"; fi

for size in 64 128 256; do
    file "$root/usr/share/icons/hicolor/${size}x${size}/apps/hopbrawl.png" |
        grep -q "PNG image data, $size x $size" || fail "the ${size}px icon is not $size px"
done
desktop-file-validate "$root/usr/share/applications/org.hopbrawl.hopbrawl.desktop" ||
    fail "the desktop entry does not validate"
grep -qx 'Exec=hopbrawl' "$root/usr/share/applications/org.hopbrawl.hopbrawl.desktop" ||
    fail "the desktop entry does not start hopbrawl from the PATH"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.hopbrawl.hopbrawl.metainfo.xml" \
    >"$work/appstream.log" 2>&1 || { cat "$work/appstream.log" >&2; fail "the metainfo"; }

# The installed binary, started from the PATH with a home of its own.
export HOME="$work/home" XDG_DATA_HOME="$work/home/data"
mkdir -p "$HOME"
export PATH="$root/usr/bin:$PATH"
[[ $(command -v hopbrawl) == "$bin" ]] || fail "hopbrawl on the PATH is not the package's"
[[ $(hopbrawl --version) == "hopbrawl $version" ]] || fail "--version: $(hopbrawl --version)"
if hopbrawl --headless --autoplay --levels 1 >"$work/run.out" 2>"$work/run.err"; then
    grep -qE '^level 1: (won|lost) ' "$work/run.out" || fail "no level line: $(cat "$work/run.out")"
    [[ -n $(ls -A "$XDG_DATA_HOME/hopbrawl" 2>/dev/null) ]] ||
        fail "nothing was saved under \$XDG_DATA_HOME/hopbrawl"
else
    fail "the installed game failed: $(tail -5 "$work/run.err")"
fi

# A windowed start finds the package's window module: without a display it is the module that
# says there is none.
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER hopbrawl --seconds 0 >/dev/null \
    2>"$work/window.err" && fail "a windowed run without a display succeeded"
grep -qx 'no display available; run with --headless' "$work/window.err" ||
    fail "the windowed start: $(cat "$work/window.err")"

# The manual is made from the binary's own help: every option it shows is in the page.
gzip -dc "$root/usr/share/man/man6/hopbrawl.6.gz" >"$work/hopbrawl.6"
for option in $(hopbrawl --help | grep -oE -- '--[a-z-]+' | sort -u); do
    grep -qF -- "${option//-/\\-}" "$work/hopbrawl.6" || fail "the manual lacks $option"
done
grep -q '^\.SH SCRIPT COMMANDS' "$work/hopbrawl.6" || fail "the manual lacks the script commands"

((failures == 0)) || { echo "$failures failures" >&2; exit 1; }
echo "hopbrawl_${version}_${arch}.deb: $(wc -l <"$work/contents") entries, Depends: $depends"
