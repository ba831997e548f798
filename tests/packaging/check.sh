#!/usr/bin/env bash
# The packaging, as a user and a packager meet it, on a finished build folder:
#   - cmake --install into a prefix, then the uninstall target: the prefix is as
#     it was, files and folders that were there before included;
#   - an install of a build that lacks what it installs stops before copying;
#   - cpack's two Debian packages pass lintian (pedantic, no error or warning),
#     the metainfo and desktop entry their validators, the manual page man;
#   - as root, where the packages are not installed already, dpkg installs
#     both, the installed game runs headless on the installed pack, and purging
#     them leaves nothing behind.
#   tests/packaging/check.sh BUILD_DIR
set -euo pipefail
build=$(cd "${1:?usage: check.sh BUILD_DIR}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "packaging: $*" >&2; exit 1; }
listing() { (cd "$1" && find . | LC_ALL=C sort); }

# Install and uninstall into a prefix that already holds something of its own.
prefix=$work/prefix
mkdir -p "$prefix/share/applications" "$prefix/bin"
echo mine > "$prefix/share/applications/other.desktop"
before=$(listing "$prefix")
cmake --install "$build" --prefix "$prefix" >/dev/null
[ -x "$prefix/bin/silkhand" ] || fail "no program in $prefix/bin"
"$prefix/bin/silkhand" --headless --frames 2 --data-dir "$work/data" >/dev/null ||
  fail "the installed program does not run"
cmake --build "$build" --target uninstall >/dev/null
[ "$(listing "$prefix")" = "$before" ] || fail "uninstall left or took: $(diff <(echo "$before") <(listing "$prefix") | head)"

# A build that lacks the manual page refuses to install, before it copies anything.
man=$build/man/silkhand.6.gz
mv "$man" "$man.aside"
if cmake --install "$build" --prefix "$work/half" >"$work/half.log" 2>&1; then
  mv "$man.aside" "$man"
  fail "an install without its manual page went through"
fi
mv "$man.aside" "$man"
grep -q "not built yet" "$work/half.log" || fail "the refused install does not say why: $(cat "$work/half.log")"
[ ! -e "$work/half" ] || [ -z "$(find "$work/half" -type f)" ] || fail "the refused install copied files"

# The packages and the validators.
rm -rf "$build/package"
cpack --config "$build/CPackConfig.cmake" -B "$build/package" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
debs=("$build"/package/silkhand_*.deb "$build"/package/silkhand-data_*.deb)
[ "$(dpkg-deb -f "${debs[1]}" Architecture)" = all ] || fail "silkhand-data is not Architecture: all"
dpkg-deb -c "${debs[0]}" >"$work/contents" && grep -q ' ./usr/games/silkhand$' "$work/contents" || fail "silkhand has no /usr/games/silkhand"
lintian --pedantic --info --fail-on error,warning "${debs[@]}" || fail "lintian"
appstreamcli validate --no-net --pedantic "$build/desktop/io.silkhand.Silkhand.metainfo.xml" >/dev/null ||
  fail "appstreamcli: $(appstreamcli validate --no-net --pedantic "$build/desktop/io.silkhand.Silkhand.metainfo.xml")"
desktop-file-validate "$(dirname "$0")/../../desktop/io.silkhand.Silkhand.desktop" || fail "desktop-file-validate"
page=$(MANWIDTH=80 man --warnings -l "$man" 2>"$work/man.err")
[ ! -s "$work/man.err" ] || fail "man: $(cat "$work/man.err")"
for section in SYNOPSIS KEYS FILES ENVIRONMENT "EXIT STATUS" --data-dir; do
  grep -q -- "$section" <<<"$page" || fail "the manual page has no $section"
done

# The packages on this machine, where that leaves it as it was.
if [ "$(id -u)" -ne 0 ] || dpkg-query -W silkhand silkhand-data >/dev/null 2>&1; then
  echo "packaging: not installing the packages here (not root, or installed already)"
else
  dpkg -i "${debs[@]}" >/dev/null || { dpkg --purge silkhand silkhand-data >/dev/null 2>&1 || true; fail "dpkg -i"; }
  files=$(dpkg -L silkhand silkhand-data | LC_ALL=C sort)
  ok=1
  /usr/games/silkhand --headless --frames 30 --data-dir "$work/deb-data" --screenshot "$work/title.png" \
    >"$work/run.log" 2>&1 || ok=0
  dpkg --purge silkhand silkhand-data >/dev/null
  [ $ok = 1 ] || fail "the packaged game does not run: $(cat "$work/run.log")"
  for f in $files; do
    case "$f" in /usr|/usr/share|/usr/games|/usr/share/*/|/.) continue ;; esac
    if [ -f "$f" ] || [ -L "$f" ]; then fail "purging left $f"; fi
  done
  [ ! -e /usr/share/silkhand ] || fail "purging left /usr/share/silkhand"
fi
echo "packaging: install, uninstall, packages, lintian and validators all pass"
