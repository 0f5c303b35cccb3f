#!/usr/bin/env bash
# Makes the Debian packages with CPack into a folder of the build and checks
# the savers' package: its name, where its files go, the dependencies
# dpkg-shlibdeps found, a well-formed settings file with only the elements of Debian's own, a man
# pages that man reads without complaint, the licence in Debian's copyright
# format, a changelog of this version dated by a commit, every time in the
# package that commit's, and the three programs (X11, Wayland, the idle
# watcher) stripped of symbols and notes and hardened as Debian's programs
# are; then the Plasma wallpaper's package.
#   package_test.sh <build folder> <package folder> <LICENSE> <fortified: yes or no>
set -u
build=$1
out=$2
license=$3
fortified=$4
deb="$out/corvaplexine_1.0.0.1_amd64.deb"
debian_configs=/usr/share/xscreensaver/config
failures=0

check() {  # check <what> <command...>
  local what=$1
  shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; failures=$((failures + 1)); fi
}

rm -rf "$out"
(cd "$build" && cpack -G DEB -B "$out/cpack" -D CPACK_OUTPUT_FILE_PREFIX="$out" >"$out.log" 2>&1) || { cat "$out.log"; echo "FAILED: cpack"; exit 1; }
check "the package is $deb" test -f "$deb"

files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/libexec/xscreensaver/corvaplexine ./usr/share/xscreensaver/config/corvaplexine.xml \
  ./usr/share/man/man6/corvaplexine.6x.gz ./usr/share/applications/screensavers/corvaplexine.desktop \
  ./usr/bin/corvaplexine-wayland \
  ./usr/share/man/man6/corvaplexine-wayland.6.gz ./usr/bin/corvaplexine-idle \
  ./usr/share/man/man1/corvaplexine-idle.1.gz ./usr/share/corvaplexine/corvaplexine-idle.desktop \
  ./usr/share/doc/corvaplexine/copyright \
  ./usr/share/doc/corvaplexine/changelog.gz; do
  check "it holds $path" grep -qx "$path" <<<"$files"
done
check "nothing outside /usr" test -z "$(grep -v '^\./usr/' <<<"$files" | grep -v '^\./$')"
# The watcher's autostart entry is shipped, not turned on for every user.
check "no autostart entry for every user" test -z "$(grep -E '/(etc/xdg|usr/share/gnome)/autostart/' <<<"$files")"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for library in libc6 libx11-6 libxext6 libwayland-client0 libglib2.0-0 libstdc++6; do
  check "it depends on $library" grep -q "\\b$library\\b" <<<"$depends"
done
check "architecture amd64" test "$(dpkg-deb -f "$deb" Architecture)" = amd64
check "version 1.0.0.1" test "$(dpkg-deb -f "$deb" Version)" = 1.0.0.1

unpacked="$out/unpacked"
dpkg-deb -x "$deb" "$unpacked"
xml="$unpacked/usr/share/xscreensaver/config/corvaplexine.xml"
check "the settings file is well-formed" xmllint --noout "$xml"
elements() { grep -ho '<[_a-z][-_a-z]*' "$@" | sort -u; }
if compgen -G "$debian_configs/*.xml" >/dev/null; then
  extra=$(comm -23 <(elements "$xml") <(elements "$debian_configs"/*.xml))
  check "its elements are those of Debian's settings files${extra:+ (not: $extra)}" test -z "$extra"
else
  echo "skipped: no Debian settings files in $debian_configs to compare with"
fi
for page in man6/corvaplexine.6x man6/corvaplexine-wayland.6 man1/corvaplexine-idle.1; do
  warnings=$(MANWIDTH=80 man --warnings -l "$unpacked/usr/share/man/$page.gz" 2>&1 >/dev/null)
  check "the man page $page reads without warnings${warnings:+: $warnings}" test -z "$warnings"
done

# The copyright file: Debian's format, one paragraph for every file, and the
# licence's own text, each line indented by one space and each blank line
# written exactly " ."; a line of only whitespace is no blank line there.
copyright="$unpacked/usr/share/doc/corvaplexine/copyright"
check "the copyright file is in Debian's format" \
  test "$(head -1 "$copyright")" = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
check "it covers every file" grep -qx 'Files: \*' "$copyright"
check "under the licence's holder" grep -qx 'Copyright: 2026 The Corvaplexine authors' "$copyright"
check "it names the licence Expat, Debian's name for MIT's" grep -qx 'License: Expat' "$copyright"
check "it carries the licence's text, blank lines as \" .\"" \
  cmp -s <(sed -n '/^Permission/,$p' "$license" | sed 's/^$/./; s/^/ /') <(sed -n '/^ Permission/,$p' "$copyright")
blank=$(grep -nE '^[[:space:]]+$' "$copyright" | cut -d: -f1 | tr '\n' ' ')
check "no line of it holds only whitespace${blank:+ (lines $blank)}" test -z "$blank"

# The changelog of a native package: this version, dated as every file in
# the package is, at a commit (or SOURCE_DATE_EPOCH), not at the build.
changelog="$out/changelog"
zcat "$unpacked/usr/share/doc/corvaplexine/changelog.gz" >"$changelog"
check "the changelog's newest entry is of version 1.0.0.1" test "$(dpkg-parsechangelog -l "$changelog" -S Version)" = 1.0.0.1
check "for unstable" test "$(dpkg-parsechangelog -l "$changelog" -S Distribution)" = unstable
stamp=$(dpkg-parsechangelog -l "$changelog" -S Timestamp)
commits=$(git -C "$(dirname "$0")" log --format=%ct)
check "the changelog is dated by a commit${SOURCE_DATE_EPOCH:+ or SOURCE_DATE_EPOCH} ($stamp)" \
  grep -qx "$stamp" <<<"$commits${SOURCE_DATE_EPOCH:+$'\n'$SOURCE_DATE_EPOCH}"
when=$(TZ=UTC date -d "@$stamp" '+%F %T')
tar_times() { TZ=UTC tar tv --full-time | awk '{print $4, $5}' | sort -u | tr '\n' ' '; }
check "every file in the package is of that time" test "$(dpkg-deb --fsys-tarfile "$deb" | tar_times)" = "$when "
check "every control file too" test "$(dpkg-deb --ctrl-tarfile "$deb" | tar_times)" = "$when "
# ar shows minutes only.
member_times=$(TZ=UTC ar tv "$deb" | awk '{print $4, $5, $6, $7}' | sort -u)
check "and the package's members ($member_times)" \
  test "$member_times" = "$(TZ=UTC date -d "@$stamp" '+%b %e %H:%M %Y' | awk '{print $1, $2, $3, $4}')"

# The settings window's package: GTK comes with it alone, not with the
# savers' package, which it needs.
settings_deb="$out/corvaplexine-settings_1.0.0.1_amd64.deb"
check "the settings window's package is $settings_deb" test -f "$settings_deb"
settings_files=$(dpkg-deb -c "$settings_deb" | awk '{print $6}')
for path in ./usr/bin/corvaplexine-settings ./usr/share/man/man1/corvaplexine-settings.1.gz \
  ./usr/share/applications/corvaplexine.Settings.desktop ./usr/share/icons/hicolor/48x48/apps/corvaplexine.png \
  ./usr/share/icons/hicolor/128x128/apps/corvaplexine.png ./usr/share/icons/hicolor/256x256/apps/corvaplexine.png \
  ./usr/share/locale/zh_CN/LC_MESSAGES/corvaplexine-settings.mo \
  ./usr/share/locale/zh_TW/LC_MESSAGES/corvaplexine-settings.mo \
  ./usr/share/doc/corvaplexine-settings/copyright ./usr/share/doc/corvaplexine-settings/changelog.gz; do
  check "it holds $path" grep -qx "$path" <<<"$settings_files"
done
check "the savers' package holds none of it" test -z "$(grep -E 'corvaplexine-settings|corvaplexine\.Settings|/icons/|/locale/' <<<"$files")"
settings_depends=$(dpkg-deb -f "$settings_deb" Depends)
echo "Depends: $settings_depends"
for library in libgtk-4-1 libadwaita-1-0 'corvaplexine (= 1.0.0.1)'; do
  check "it depends on $library" grep -qF "$library" <<<"$settings_depends"
done
check "the savers' package does not depend on GTK" test -z "$(grep -E 'gtk|adwaita' <<<"$depends")"
settings_unpacked="$out/unpacked-settings"
dpkg-deb -x "$settings_deb" "$settings_unpacked"
entry="$settings_unpacked/usr/share/applications/corvaplexine.Settings.desktop"
check "its desktop entry is valid" desktop-file-validate "$entry"
check "its icon's name is the theme's" grep -qx 'Icon=corvaplexine' "$entry"
check "its name is translated into both Chinese scripts" grep -qx 'Name\[zh_TW\]=Corvaplexine' "$entry"
warnings=$(MANWIDTH=80 man --warnings -l "$settings_unpacked/usr/share/man/man1/corvaplexine-settings.1.gz" 2>&1 >/dev/null)
check "its man page reads without warnings${warnings:+: $warnings}" test -z "$warnings"

# Every program stripped, and hardened as Debian's packages are (lintian
# checks bind-now and the checked functions too).
for program in "$unpacked/usr/libexec/xscreensaver/corvaplexine" "$unpacked/usr/bin/corvaplexine-wayland" \
  "$unpacked/usr/bin/corvaplexine-idle" "$settings_unpacked/usr/bin/corvaplexine-settings"; do
  name=$(basename "$program")
  sections=$(readelf -SW "$program")
  check "$name has no symbols" test -z "$(grep -E ' \.(symtab|debug_[a-z]+) ' <<<"$sections")"
  check "nor the compilers' notes" test -z "$(grep ' \.comment ' <<<"$sections")"
  check "$name is position-independent" grep -q 'Type: *DYN' <(readelf -hW "$program")
  check "its relocations are read-only after start-up" grep -q ' GNU_RELRO ' <(readelf -lW "$program")
  check "and bound at start-up" grep -qE '\(FLAGS\) +BIND_NOW' <(readelf -dW "$program")
  symbols=$(readelf --dyn-syms -W "$program")
  check "it has the stack protector" grep -q ' __stack_chk_fail' <<<"$symbols"
  if [ "$fortified" = yes ]; then
    check "it calls glibc's checked functions" grep -qE ' __[a-z]+_chk@' <<<"$symbols"
  else
    echo "skipped: glibc's checked functions, not built in (a sanitizer build)"
  fi
done

# The Plasma wallpaper's own package: the QML module under Qt's QML folder,
# the wallpaper under Plasma's, its own copyright and changelog; Qt only
# here, never in the savers' package.
plasma_deb="$out/corvaplexine-plasma_1.0.0.1_amd64.deb"
check "the wallpaper's package is $plasma_deb" test -f "$plasma_deb"
plasma_files=$(dpkg-deb -c "$plasma_deb" | awk '{print $6}')
qml=$(qmake -query QT_INSTALL_QML 2>/dev/null || /usr/lib/qt5/bin/qmake -query QT_INSTALL_QML)
wallpaper=./usr/share/plasma/wallpapers/org.corvaplexine.cloth
for path in ".$qml/org/corvaplexine/cloth/libcorvaplexineclothplugin.so" ".$qml/org/corvaplexine/cloth/qmldir" \
  $wallpaper/metadata.json $wallpaper/contents/ui/main.qml $wallpaper/contents/ui/config.qml \
  $wallpaper/contents/config/main.xml ./usr/share/doc/corvaplexine-plasma/copyright \
  ./usr/share/doc/corvaplexine-plasma/changelog.gz; do
  check "it holds $path" grep -qx "$path" <<<"$plasma_files"
done
check "the savers' package holds none of it" test -z "$(grep -E 'plasma|/qml/' <<<"$files")"
plasma_depends=$(dpkg-deb -f "$plasma_deb" Depends)
echo "Depends: $plasma_depends"
for library in libqt5quick5 libqt5qml5 qml-module-qtquick-controls2 qml-module-org-kde-kirigami2; do
  check "it depends on $library" grep -q "\\b$library\\b" <<<"$plasma_depends"
done
check "the savers' package does not depend on Qt" test -z "$(grep -i qt <<<"$depends")"
dpkg-deb -x "$plasma_deb" "$unpacked"
check "the wallpaper's settings file is well-formed" xmllint --noout "$unpacked/$wallpaper/contents/config/main.xml"
check "its metadata is JSON" python3 -m json.tool "$unpacked/$wallpaper/metadata.json" >/dev/null
module="$unpacked$qml/org/corvaplexine/cloth/libcorvaplexineclothplugin.so"
sections=$(readelf -SW "$module")
check "the module has no symbols" test -z "$(grep -E ' \.(symtab|debug_[a-z]+) ' <<<"$sections")"
check "nor the compilers' notes" test -z "$(grep ' \.comment ' <<<"$sections")"
check "and is bound at start-up" grep -qE '\(FLAGS\) +BIND_NOW' <(readelf -dW "$module")

echo "$failures failed"
[ "$failures" -eq 0 ]
