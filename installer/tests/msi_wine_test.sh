#!/usr/bin/env bash
# The package installed, upgraded, repaired and removed by Windows Installer
# under 64-bit Wine, whose msiexec installs an x86 package: these cases run
# where 32-bit Wine cannot start. Each run boots a new Wine prefix of its own
# in WORK_DIR and removes it at the end. No window is shown: no display.
#   msi_wine_test.sh CASE PACKAGE UPGRADE_PACKAGE SAVER ICON LICENSE WORK_DIR
# CASE is one of:
#   install      install; the files, the uninstall entry, the icon; install again
#   saver_runs   the installed saver runs /a under 32-bit Wine (exit 77 where
#                32-bit Wine cannot start: a skipped test)
#   upgrade      the package with a higher version replaces the first; the
#                first then refuses to install over it
#   uninstall    removing leaves nothing of the package (saver, licence, their
#                folders' entries), and keeps the settings
#   damaged      the saver deleted by hand: a repair (what msiexec /fa does)
#                brings it back; deleted again, removing still succeeds and
#                leaves nothing
set -u
case=$1 package=$2 upgrade_package=$3 saver=$4 icon=$5 license=$6 work=$7

WINE64=/usr/lib/wine/wine64
WINE32=/usr/lib/wine/wine
WINESERVER=/usr/lib/wine/wineserver64
export WINEPREFIX=$work/prefix
# The system folder of a 32-bit package on 64-bit Windows.
installed=$WINEPREFIX/drive_c/windows/syswow64/Corvaplexine.scr
# The licence, in the program files folder of 32-bit programs.
license_folder="$WINEPREFIX/drive_c/Program Files (x86)/Corvaplexine"
export WINEDEBUG=-all
# No Mono or Gecko: nothing here needs them, and asking for them stalls.
export WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY

if [ "$case" = saver_runs ] && ! "$WINE32" --version >/dev/null 2>&1; then
  echo "skipped: $WINE32 cannot run on this host (no 32-bit program support in the kernel)"
  exit 77
fi

failed=0
fail() { echo "FAIL: $*"; failed=1; }

cleanup() {
  "$WINESERVER" -k 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A new prefix with its own persistent wineserver, so that Wine's background
# processes outlive each command and the commands start quickly.
boot_prefix() {
  rm -rf "$work"
  mkdir -p "$WINEPREFIX"
  "$WINESERVER" -p </dev/null >/dev/null 2>&1
  # Where 32-bit programs cannot run, wineboot's 32-bit steps fail but the
  # prefix still serves 64-bit msiexec: judge it by its system files.
  "$WINE64" wineboot -i </dev/null >/dev/null 2>&1
  [ -f "$WINEPREFIX/drive_c/windows/system32/msiexec.exe" ] || { echo "FAIL: wineboot made no prefix"; exit 1; }
}

wine_text() { "$WINE64" "$@" </dev/null 2>/dev/null | tr -d '\r'; }

# msiexec OPTION PACKAGE [PROPERTY=VALUE...]: runs it silently, prints
# nothing, returns its exit code.
msiexec_quiet() {
  local option=$1 path
  path=$(wine_text winepath -w "$2")
  shift 2
  "$WINE64" msiexec "$option" "$path" "$@" /qn </dev/null >/dev/null 2>&1
}

product_code() {
  msiinfo export "$1" Property | tr -d '\r' | awk -F'\t' '$1 == "ProductCode" { print $2 }'
}

package_property() {
  msiinfo export "$package" Property | tr -d '\r' | awk -F'\t' -v name="$1" '$1 == name { print $2 }'
}

uninstall_key() { echo "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$1"; }

# reg_value KEY NAME VIEW: the value's data in the 32- or 64-bit view (32|64).
reg_value() {
  wine_text reg query "$1" /v "$2" /reg:"$3" | awk -v name="$2" '$1 == name { sub(/^ *[^ ]+ +[^ ]+ +/, ""); print }'
}

has_key() { "$WINE64" reg query "$1" /reg:"$2" </dev/null >/dev/null 2>&1; }

# Apps & Features as Wine's uninstaller lists it: the Corvaplexine lines.
arp_entries() { wine_text uninstaller --list | grep '|||Corvaplexine$'; }

# Succeeds once the Corvaplexine lines of Apps & Features are WANTED, read
# again for up to 60 s: on a loaded machine one read now and then comes
# back different from the next. The last read is left in $entries.
arp_lists() {
  local i
  for ((i = 0; i < 120; i++)); do
    entries=$(arp_entries)
    [ "$entries" = "$1" ] && return 0
    sleep 0.5
  done
  return 1
}

# The saver and its entry are there once, under PACKAGE's product code and
# VERSION.
expect_installed() {
  local code version=$2
  code=$(product_code "$1")
  cmp -s "$saver" "$installed" || fail "$installed is not the built saver"
  cmp -s "$license" "$license_folder/LICENSE.txt" || fail "$license_folder/LICENSE.txt is not the licence"
  local copies
  copies=$(find "$WINEPREFIX/drive_c" -iname 'Corvaplexine.scr' | wc -l)
  [ "$copies" = 1 ] || fail "$copies copies of Corvaplexine.scr in the prefix, not 1"
  arp_lists "$code|||Corvaplexine" || fail "Apps & Features lists '$entries', not one Corvaplexine entry $code"
  local key
  key=$(uninstall_key "$code")
  [ "$(reg_value "$key" DisplayName 32)" = Corvaplexine ] || fail "DisplayName is '$(reg_value "$key" DisplayName 32)'"
  [ "$(reg_value "$key" DisplayVersion 32)" = "$version" ] || fail "DisplayVersion is '$(reg_value "$key" DisplayVersion 32)', not $version"
  # A 32-bit package: its entry lives in the 32-bit view only.
  ! has_key "$key" 64 || fail "the uninstall entry is in the 64-bit registry view"
}

# Nothing of the package is left: no saver, no entry.
expect_removed() {
  local code
  code=$(product_code "$package")
  [ ! -e "$installed" ] || fail "$installed is still there"
  [ ! -e "$license_folder" ] || fail "$license_folder is still there"
  arp_lists "" || fail "Apps & Features still lists '$entries'"
  ! has_key "$(uninstall_key "$code")" 32 || fail "the uninstall entry is still there"
}

case_install() {
  msiexec_quiet /i "$package" || fail "msiexec /i exited $?"
  expect_installed "$package" "$(package_property ProductVersion)"
  [ ! -e "$WINEPREFIX/drive_c/windows/system32/Corvaplexine.scr" ] || fail "the saver went into the 64-bit system32"
  local code key
  code=$(product_code "$package")
  key=$(uninstall_key "$code")
  [ "$(reg_value "$key" Publisher 32)" = Corvaplexine ] || fail "Publisher is '$(reg_value "$key" Publisher 32)'"
  [ "$(reg_value "$key" HelpLink 32)" = "$(package_property ARPHELPLINK)" ] || fail "HelpLink is '$(reg_value "$key" HelpLink 32)'"
  [ "$(reg_value "$key" URLInfoAbout 32)" = "$(package_property ARPURLINFOABOUT)" ] || fail "URLInfoAbout is '$(reg_value "$key" URLInfoAbout 32)'"
  [ "$(reg_value "$key" Contact 32)" = "$(package_property ARPCONTACT)" ] || fail "Contact is '$(reg_value "$key" Contact 32)'"
  # The icon Apps & Features shows: kept by Windows Installer, named in the
  # product's registration.
  local product_icon
  product_icon=$(wine_text reg query 'HKLM\Software\Classes\Installer\Products' /s | awk '$1 == "ProductIcon" { sub(/^ *[^ ]+ +[^ ]+ +/, ""); print }')
  [ "$product_icon" = "C:\\windows\\Installer\\$code\\corvaplexine.ico" ] || fail "ProductIcon is '$product_icon'"
  cmp -s "$icon" "$WINEPREFIX/drive_c/windows/Installer/$code/corvaplexine.ico" || fail "the kept icon is not the saver's icon"

  # Installing the same package again succeeds and changes nothing (under
  # Wine: the saver is not copied again, the entry stays as it was).
  local before after
  before=$(stat -c '%s %Y' "$installed"; wine_text reg query "$key" /s /reg:32)
  msiexec_quiet /i "$package" || fail "msiexec /i a second time exited $?"
  after=$(stat -c '%s %Y' "$installed"; wine_text reg query "$key" /s /reg:32)
  [ "$before" = "$after" ] || fail "installing again changed the saver or its entry"
  expect_installed "$package" "$(package_property ProductVersion)"
}

case_saver_runs() {
  msiexec_quiet /i "$package" || fail "msiexec /i exited $?"
  "$WINE32" 'C:\windows\syswow64\Corvaplexine.scr' /a </dev/null >/dev/null 2>&1
  local status=$?
  [ $status = 0 ] || fail "the installed saver's /a exited $status"
}

case_upgrade() {
  local version new_version
  version=$(package_property ProductVersion)
  new_version=$(msiinfo export "$upgrade_package" Property | tr -d '\r' | awk -F'\t' '$1 == "ProductVersion" { print $2 }')
  [ "$(product_code "$upgrade_package")" != "$(product_code "$package")" ] || fail "both versions have one product code"
  msiexec_quiet /i "$package" || fail "msiexec /i $version exited $?"
  expect_installed "$package" "$version"
  msiexec_quiet /i "$upgrade_package" || fail "msiexec /i $new_version over $version exited $?"
  expect_installed "$upgrade_package" "$new_version"
  ! has_key "$(uninstall_key "$(product_code "$package")")" 32 || fail "the $version entry is still there"
  # The older package refuses to replace the newer one.
  msiexec_quiet /i "$package" && fail "msiexec /i $version over $new_version succeeded"
  expect_installed "$upgrade_package" "$new_version"
}

case_uninstall() {
  msiexec_quiet /i "$package" || fail "msiexec /i exited $?"
  # A settings file, as the configuration dialog writes it.
  local appdata settings
  appdata=$(wine_text winepath -u "$(wine_text cmd /c echo %APPDATA%)")
  settings=$appdata/Corvaplexine/Corvaplexine
  mkdir -p "$(dirname "$settings")"
  printf '[Corvaplexine_001]\r\nCorvaplexine_Speed=70\r\n' >"$settings"
  cp "$settings" "$work/settings.saved"

  msiexec_quiet /x "$package" || fail "msiexec /x exited $?"
  expect_removed
  cmp -s "$work/settings.saved" "$settings" || fail "the settings file $settings is gone or changed"
}

case_damaged() {
  msiexec_quiet /i "$package" || fail "msiexec /i exited $?"
  rm -f "$installed"
  # What msiexec /fa does: reinstall every file. Wine's msiexec /f hands the
  # package's path to a call that wants a product code, and fails.
  msiexec_quiet /i "$package" REINSTALL=ALL REINSTALLMODE=a || fail "repair exited $?"
  expect_installed "$package" "$(package_property ProductVersion)"
  rm -f "$installed"
  msiexec_quiet /x "$package" || fail "msiexec /x without the saver exited $?"
  expect_removed
}

boot_prefix
case "$case" in
  install) case_install ;;
  saver_runs) case_saver_runs ;;
  upgrade) case_upgrade ;;
  uninstall) case_uninstall ;;
  damaged) case_damaged ;;
  *) echo "unknown case '$case'"; exit 2 ;;
esac

[ $failed = 0 ] && echo "$case: as expected"
exit $failed
