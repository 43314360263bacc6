#!/usr/bin/env bash
# test-package.sh: builds the Debian package from the release build tree,
# validates it, unpacks it into a throw-away root and runs the programs from
# there as a new user would: korvel-cli on the installed samples, then the
# window under a virtual X server. A broken install fails here.
#
# The package is unpacked with dpkg -x rather than installed: that needs no
# root, leaves the machine as it was, and proves the programs find their
# files from wherever the package puts them. apt-get's simulation then
# checks that every dependency resolves on this Debian release.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
deb="$("$root/package.sh" | tail -n 1)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "test-package: $*" >&2; exit 1; }

echo "== $(basename "$deb"): validators =="
dpkg-deb -x "$deb" "$work/root"
usr="$work/root/usr"
desktop-file-validate "$usr/share/applications/example.korvel.Korvel.desktop"
appstreamcli validate --no-net "$usr/share/metainfo/example.korvel.Korvel.metainfo.xml"
# Errors fail; warnings are shown. Run as root on CI, which lintian accepts.
lintian --fail-on error "$deb"
apt-get install --simulate -qq "$deb" >/dev/null || fail "the package's dependencies do not resolve"

echo "== The installed korvel-cli, as a user on the first start =="
cli="$usr/bin/korvel-cli"
export HOME="$work/home"
unset XDG_DATA_HOME KORVEL_HOME
mkdir -p "$HOME"
version="$("$cli" --version)"
[ "$version" = "korvel-cli $(dpkg-deb -f "$deb" Version)" ] || fail "--version printed: $version"
"$cli" help read | grep -q -- "--no-journal" || fail "help read does not describe read"
"$cli" --help | grep -q "exit codes" || fail "--help does not list the exit codes"
samples="$usr/share/korvel/samples"
mkdir -p "$work/out"
# No --folder: the run uses the per-user folder, which this first start fills.
"$cli" read --layout EXAM --data "$work/out/exam.dat" --reader "sim:$samples/exam-clean.deck" \
  --answers "$samples/exam-clean.answers" > "$work/read.out" || fail "the reading run failed"
tail -n 1 "$work/read.out"
user="$HOME/.local/share/korvel"
for file in exam.omrf sekonic.ini arka001.jpg; do
  [ -w "$user/$file" ] || fail "the first start did not copy $file into $user"
done
grep -q "^saved [1-9]" "$work/read.out" || fail "the run saved no sheet"
[ -s "$work/out/exam.dat" ] || fail "the run wrote no data file"

echo "== The installed window under a virtual X server =="
# Started as from the desktop menu (no options); it must show its window.
# shellcheck disable=SC2016
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  "$1" & pid=$!
  timeout 30 xdotool search --sync --onlyvisible --class korvel >/dev/null; shown=$?
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
  exit "$shown"' window "$usr/bin/korvel" || fail "the installed window did not show"
echo "The package installs and runs."
