#!/usr/bin/env bash
# The program as a desktop sees it, from the release build in BUILD_DIR:
#  - installs it into a temporary prefix (and once more under DESTDIR), lists the files and checks
#    them against the expected set;
#  - checks the desktop entry, the software-centre metadata and the manual page with their own
#    validators, that each has its Russian form (the manual page found by man for a Russian
#    user), and that the program file carries the version of resources/version.txt;
#  - starts the installed program from its desktop entry under Xvfb with a window manager, with
#    two files: both open, each in a tab of the one window, whose icon comes from the icon theme;
#  - builds the Debian package (scripts/package: the distribution's hardening flags, no test tool)
#    and checks it with lintian and for its hardening.
#
#   tests/desktop/check_install.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
app_id=org.example.scribora

for tool in desktop-file-validate appstreamcli lintian man localedef python3 dpkg-deb xvfb-run openbox \
            xdotool xprop import convert strings; do
  command -v "$tool" >/dev/null || { echo "missing $tool (scripts/deps installs it)" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
step() { echo "desktop: $*"; }
fail() { echo "desktop: FAILED: $*" >&2; exit 1; }

version=$(sed -n 's/^FileVersion=\([0-9.]*\)[[:space:]]*$/\1/p' "$root/resources/version.txt")
[[ -n "$version" ]] || fail "no FileVersion in resources/version.txt"

# --- Install ---------------------------------------------------------------------------------------
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null
(cd "$prefix" && find . -type f | sed 's|^\./||' | LC_ALL=C sort) >"$work/installed"
step "installed into a temporary prefix:"
sed 's/^/  /' "$work/installed"
expected="bin/scribora
share/applications/$app_id.desktop
share/doc/scribora/changelog.gz
share/doc/scribora/copyright
share/icons/hicolor/128x128/apps/scribora.png
share/icons/hicolor/16x16/apps/scribora.png
share/icons/hicolor/24x24/apps/scribora.png
share/icons/hicolor/256x256/apps/scribora.png
share/icons/hicolor/32x32/apps/scribora.png
share/icons/hicolor/48x48/apps/scribora.png
share/icons/hicolor/64x64/apps/scribora.png
share/icons/hicolor/scalable/apps/scribora.svg
share/man/man1/scribora.1.gz
share/man/ru/man1/scribora.1.gz
share/metainfo/$app_id.metainfo.xml
share/scribora/translations/scribora_ru.qm"
diff -u <(echo "$expected") "$work/installed" || fail "the installed files differ from the expected ones"
for png in "$prefix"/share/icons/hicolor/*x*/apps/scribora.png; do
  size=$(basename "$(dirname "$(dirname "$png")")")
  [[ $(identify -format '%wx%h' "$png") == "$size" ]] || fail "$png is not $size"
done

DESTDIR=$work/staged cmake --install "$build" --prefix /opt/scribora >/dev/null
diff -u "$work/installed" <(cd "$work/staged/opt/scribora" && find . -type f | sed 's|^\./||' | LC_ALL=C sort) ||
  fail "an install under DESTDIR differs"
step "DESTDIR is honoured"

# --- The validators --------------------------------------------------------------------------------
entry=$prefix/share/applications/$app_id.desktop
desktop-file-validate "$entry" || fail "desktop-file-validate: $entry"
grep -qx 'Exec=scribora %F' "$entry" || fail "the desktop entry does not start 'scribora %F'"
step "desktop-file-validate: no complaints"

appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" || fail "appstreamcli validate"
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/$app_id.metainfo.xml" ||
  fail "the metadata's release is not $version"
zcat "$prefix/share/doc/scribora/changelog.gz" | head -n 1 | grep -q "^scribora ($version) " ||
  fail "the change log's latest entry is not $version"
# Every release note, in the metadata and (wrapped) in the change log.
changes=$(zcat "$prefix/share/doc/scribora/changelog.gz" | tr -s ' \n' '  ')
while IFS= read -r note; do
  xml=$(sed 's/&/\&amp;/g; s/</\&lt;/g; s/>/\&gt;/g' <<<"$note")
  grep -qF "<li>$xml</li>" "$prefix/share/metainfo/$app_id.metainfo.xml" || fail "the metadata lacks: $note"
  [[ $changes == *"* $note "* ]] || fail "the change log lacks: $note"
done < <(sed -n 's/^ReleaseNote=[[:space:]]*//p' "$root/resources/version.txt")
step "the metadata and the change log carry release $version and its notes"

# --- The Russian forms ----------------------------------------------------------------------------
# Every text of the desktop entry and the metadata is followed by its Russian form, in Cyrillic and
# not a copy of the English: the keys of each group of the entry, the metadata's name, summary,
# developer, screenshot captions and each paragraph and list item of its descriptions (the
# release's too).
python3 - "$entry" "$prefix/share/metainfo/$app_id.metainfo.xml" <<'PY' || fail "a text lacks its Russian form"
import re, sys, xml.etree.ElementTree as ET
entry, metainfo = sys.argv[1:]
problems = []
def russian(where, english, text):
    if text is None:
        problems.append(f"{where}: no Russian form of {english!r}")
    elif not re.search("[\u0400-\u04ff]", text) or text.strip() == (english or "").strip():
        problems.append(f"{where}: {text!r} is not Russian")
group, keys = None, {}
for line in open(entry, encoding="utf-8").read().splitlines() + ["[end]"]:
    if line.startswith("["):
        for key in ("Name", "GenericName", "Comment", "Keywords"):
            if key in keys:
                russian(f"{group} {key}", keys[key], keys.get(f"{key}[ru]"))
        group, keys = line, {}
    elif "=" in line:
        key, value = line.split("=", 1)
        keys[key] = value
LANG = "{http://www.w3.org/XML/1998/namespace}lang"
def walk(parent, path):
    children = list(parent)
    for i, child in enumerate(children):
        where = f"{path}/{child.tag}"
        if child.tag in ("name", "summary", "developer_name", "caption", "p", "li"):
            if child.get(LANG) is None:
                text = "".join(child.itertext())
                after = children[i + 1] if i + 1 < len(children) else None
                same = after is not None and after.tag == child.tag and after.get(LANG) == "ru"
                russian(where, text, "".join(after.itertext()) if same else None)
            elif child.get(LANG) != "ru" or i == 0 or children[i - 1].tag != child.tag:
                problems.append(f"{where}: a {child.get(LANG)} form without the English before it")
        else:
            walk(child, where)
walk(ET.parse(metainfo).getroot(), "")
if problems:
    print("\n".join(problems), file=sys.stderr)
    sys.exit(1)
PY
step "the desktop entry and the metadata carry a Russian form of each text"

# The manual pages render without warnings, in English and in Russian. Each tags every variable the
# program reads as an entry of its own (one that lost its tag would run into the entry before it).
ru_page=$prefix/share/man/ru/man1/scribora.1.gz
for page in "$prefix/share/man/man1/scribora.1.gz" "$ru_page"; do
  LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" >/dev/null 2>"$work/man.err"
  if [[ -s "$work/man.err" ]]; then cat "$work/man.err" >&2; fail "man reports problems in $page"; fi
  LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$page" >"$work/page.txt" 2>/dev/null
  for variable in DISPLAY XDG_CONFIG_HOME XDG_STATE_HOME DBUS_SESSION_BUS_ADDRESS \
                  "DESKTOP_STARTUP_ID, XDG_ACTIVATION_TOKEN"; do
    grep -qx "       $variable" "$work/page.txt" || fail "$page does not give $variable an entry of its own"
  done
done
step "man renders both pages without warnings"

# The Russian page is the English one translated: the same sections, the same option names, file
# paths and variables as its entries' tags, the same keys in its table.
kept() {  # kept PAGE.gz: what a translation keeps as it is
  zcat "$1" | awk 'tag { print "tag: " $0; tag = 0 } /^\.TP/ { tag = 1 } /^\.SH/ { print "section" }
                   /^\.TE/ { table = 0 } table == 2 { sub(/\t.*/, ""); print "key: " $0 }
                   table == 1 { table = 2 } /^\.TS/ { table = 1 }'
}
diff -u <(kept "$prefix/share/man/man1/scribora.1.gz") <(kept "$ru_page") ||
  fail "the Russian manual page's options, files, variables or keys differ from the English page's"
# A Russian user's man finds it (in a Russian locale made here: the machine need not have one).
mkdir -p "$work/locale"
localedef -i ru_RU -f UTF-8 "$work/locale/ru_RU.UTF-8" >/dev/null 2>&1 || [[ -d $work/locale/ru_RU.UTF-8 ]] ||
  fail "localedef could not make the ru_RU.UTF-8 locale"
russian_man() { env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LOCPATH="$work/locale" LANG=ru_RU.UTF-8 \
                    MANPATH="$prefix/share/man" MANWIDTH=80 man "$@"; }
[[ $(russian_man -w scribora) == "$ru_page" ]] || fail "man -w for LANG=ru_RU.UTF-8 gives $(russian_man -w scribora)"
russian_man --warnings scribora >"$work/page.txt" 2>"$work/man.err"
if [[ -s "$work/man.err" ]]; then cat "$work/man.err" >&2; fail "man reports problems in $ru_page for LANG=ru_RU.UTF-8"; fi
grep -qx 'ОПИСАНИЕ' "$work/page.txt" || fail "man for LANG=ru_RU.UTF-8 does not show the Russian page's Cyrillic"
step "man finds the Russian page for LANG=ru_RU.UTF-8 and shows it"

# What the About box shows comes from the program file's version block.
block_version() {  # block_version PROGRAM: the FileVersion in its version block
  objcopy --dump-section ".scribora.version=$work/block.bin" "$1" "$work/copy.bin" &&
    strings -e l "$work/block.bin" | grep -x -A1 FileVersion | tail -n 1
}
[[ $(block_version "$prefix/bin/scribora") == "$version" ]] ||
  fail "the installed program's version block does not say $version"
step "the installed program carries version $version"

# --- Started from its desktop entry ----------------------------------------------------------------
# The theme's icons are tinted red here, so that a red window icon shows the program took its icon
# from the theme rather than its built-in one. The program looks for data in the prefix alone, with
# the hicolor theme's index beside it: a copy installed on the system would be found first.
for png in "$prefix"/share/icons/hicolor/*x*/apps/scribora.png; do convert "$png" -fill red -colorize 100 "$png"; done
sed -i -E 's/#[0-9a-fA-F]{6}/#ff0000/g' "$prefix/share/icons/hicolor/scalable/apps/scribora.svg"

export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_RUNTIME_DIR=$work/run
# No session bus of the user's: the program started here has a window of its own.
unset DBUS_SESSION_BUS_ADDRESS
theme_index=/usr/share/icons/hicolor/index.theme
[[ -f $theme_index ]] || fail "no $theme_index (hicolor-icon-theme)"
mkdir -p "$work/themes/icons/hicolor" && cp "$theme_index" "$work/themes/icons/hicolor/"
program_data_dirs=$prefix/share:$work/themes
export PATH=$prefix/bin:$PATH
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
printf 'first file\r\n' >"$work/first file.txt"
printf 'second file\r\n' >"$work/second.txt"

cat >"$work/drive.sh" <<'DRIVE'
#!/usr/bin/env bash
# Runs inside the virtual X server: ENTRY FIRST SECOND PREFIX SCREENSHOT DATA_DIRS
set -euo pipefail
entry=$1 first=$2 second=$3 prefix=$4 shot=$5 data_dirs=$6
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
for _ in $(seq 100); do xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -q "^_NET_CLIENT_LIST(WINDOW)" && break; sleep 0.1; done

# As a launcher does it: the Exec line, its %F replaced by the files chosen.
read -r -a exec <<<"$(sed -n 's/^Exec=//p' "$entry")"
command=()
for word in "${exec[@]}"; do
  if [[ $word == %F ]]; then command+=("$first" "$second"); else command+=("$word"); fi
done
XDG_DATA_DIRS=$data_dirs "${command[@]}" &
pid=$!
trap 'kill $pid $wm 2>/dev/null || true' EXIT
wait_for() {  # wait_for TITLE: the window with exactly that name, within 30 s
  for _ in $(seq 300); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
    [[ -n "$id" ]] && { echo "$id"; return 0; }
    kill -0 $pid 2>/dev/null || { echo "the program ended early" >&2; return 1; }
    sleep 0.1
  done
  echo "no window named '$1'" >&2
  return 1
}
quote() { sed 's/[][\.*^$]/\\&/g' <<<"$1"; }
win=$(wait_for "Scribora - $(quote "$second")")
[[ $(readlink "/proc/$pid/exe") == "$prefix/bin/scribora" ]] || { echo "not the installed program" >&2; exit 1; }
[[ $(xdotool search --onlyvisible --name '^Scribora' | wc -l) -eq 1 ]] || { echo "more than one window" >&2; exit 1; }
# The first file is in the tab before.
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus --sync "$win" || true
xdotool key --clearmodifiers shift+F6
wait_for "Scribora - $(quote "$first")" >/dev/null
import -window root "$shot"

# The window belongs to the desktop entry and carries the theme's (red) icon.
class=$(xprop -id "$win" WM_CLASS | sed 's/.*= //')
wmclass=$(sed -n 's/^StartupWMClass=//p' "$entry")
[[ $class == *"\"$wmclass\""* ]] || { echo "WM_CLASS $class does not name $wmclass" >&2; exit 1; }
icon=$(xprop -id "$win" -notype 32c _NET_WM_ICON | sed 's/^[^=]*= //' | tr -d ' ' | tr ',' '\n')
red=$(grep -cx 4294901760 <<<"$icon" || true)
[[ $red -gt 100 ]] || { echo "the window's icon is not the theme's (red pixels: $red)" >&2; exit 1; }
echo "opened both files in tabs of one window, icon from the theme"
DRIVE
chmod +x "$work/drive.sh"
shot=$build/desktop-check.png
xvfb-run -a -s "-screen 0 1024x768x24" "$work/drive.sh" "$entry" "$work/first file.txt" "$work/second.txt" \
  "$prefix" "$shot" "$program_data_dirs" || fail "starting the installed program from its desktop entry"
step "started from its desktop entry (screenshot: $shot)"

# --- The Debian package ----------------------------------------------------------------------------
deb=$("$root/scripts/package" "$work/deb" | tail -n 1)
lintian --fail-on error "$deb" || fail "lintian: $deb"
[[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "the package's version is not $version"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6widgets6 libstdc++6; do
  [[ $depends == *"$library"* ]] || fail "the package does not depend on $library: $depends"
done
# The edit engine is built into the program unless the build links the system's library.
if grep -qs '^SCRIBORA_SYSTEM_QSCINTILLA:BOOL=ON$' "$build/CMakeCache.txt"; then
  [[ $depends == *libqscintilla2-qt6* ]] || fail "the package does not depend on libqscintilla2-qt6: $depends"
else
  [[ $depends != *libqscintilla2-qt6* ]] || fail "the package depends on the system's QScintilla, built in: $depends"
fi
diff -u <(sed 's|^|usr/|' "$work/installed") \
        <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./||' | LC_ALL=C sort) ||
  fail "the package holds other files than the install"
mkdir "$work/unpacked" && dpkg-deb -x "$deb" "$work/unpacked"
[[ $(block_version "$work/unpacked/usr/bin/scribora") == "$version" ]] ||
  fail "the packaged program's version block does not say $version"
# Built with the distribution's hardening: relocations read-only and bound at start, a stack
# protector, fortified library calls.
# Each listing is taken whole before it is looked at: a grep -q ending early would end the
# lister with SIGPIPE, which pipefail would take for a failure.
packaged=$work/unpacked/usr/bin/scribora
dynamic=$(readelf -d "$packaged")
headers=$(readelf -lW "$packaged")
imports=$(nm -D "$packaged")
[[ $dynamic == *BIND_NOW* ]] || fail "the packaged program is not linked with bind-now"
[[ $headers == *GNU_RELRO* ]] || fail "the packaged program has no read-only relocations"
[[ $imports == *" U __stack_chk_fail"* ]] || fail "the packaged program has no stack protector"
grep -Eq ' U __[a-z]+_chk@' <<<"$imports" || fail "the packaged program calls no fortified function"
step "the packaged program is hardened: bind-now, relro, stack protector, fortified calls"
step "$(basename "$deb"): lintian finds no errors; depends on $depends"
