#!/usr/bin/env bash
# Pictures of the configuration dialog and the About box as a user sees
# them, from a Windows build folder's saver under Wine on its virtual display:
#   tools/dialog_screenshots.sh <build folder> <output folder> [<session>]
# writes configure.png and about.png from the Wine session "wine" (Chinese
# locale), or from another session, such as "wine_en" (English locale, with
# the CJK font linked), configure-<language>.png and about-<language>.png,
# <language> being that of the session's locale ("en"). The dialogs run in a
# Wine desktop of their own, where Wine draws the captions (the bare display
# has no window manager to draw them).
set -euo pipefail
build=$(cd "$1" && pwd)
out=$(mkdir -p "$2" && cd "$2" && pwd)
export WINE_SESSION=${3:-wine}
source "$build/wine/wine-env.sh"
suffix=
[ "$WINE_SESSION" = wine ] || suffix=-${LANG%%_*}

# The session is stopped at the end, and the display too if this started it.
display_was_up=
xdpyinfo >/dev/null 2>&1 && display_was_up=1
stop() {
  "$build/wine/wine-session.sh" stop
  [ -n "$display_was_up" ] || "$build/wine/wine-session.sh" stop-display
}
trap stop EXIT
"$build/wine/wine-session.sh" start >/dev/null

# Debian's Wine does not find its own fonts folder; the caption buttons need
# Marlett.
fonts="$WINEPREFIX/drive_c/windows/Fonts"
[ -f /usr/share/wine/fonts/marlett.ttf ] && cp -n /usr/share/wine/fonts/marlett.ttf "$fonts/"
# The defaults, as a first start shows them. Wine names the profile folder
# after $USER.
rm -rf "$WINEPREFIX/drive_c/users/${USER:-$(id -un)}/AppData/Roaming/Corvaplexine"

"$WINELOADER" explorer /desktop=dialogs,480x320 "$build/saver/Corvaplexine.scr" /c </dev/null >/dev/null 2>&1 &

# Waits (up to 60 s) for a window with this exact title and prints its X
# geometry.
geometry() {
  for _ in $(seq 600); do
    local line
    line=$(xwininfo -root -tree | grep -F "\"$1\":" | head -1 || true)
    if [ -n "$line" ]; then
      sleep 1.5  # let it take the focus and paint
      xwininfo -id "$(awk '{print $1}' <<<"$line")" |
        awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width/{w=$2} /Height/{h=$2} END{print w "x" h "+" x "+" y}'
      return 0
    fi
    sleep 0.1
  done
  echo "no window \"$1\"" >&2
  return 1
}

# Takes the whole screen and keeps the window's part, in plain RGB without
# colour-space chunks, which some viewers misread.
shoot() {
  import -window root "$2"
  mogrify -crop "$1" +repage -strip -define png:color-type=2 "$2"
}

# Clicks the configuration dialog's About button, at the left of its bottom
# row.
click_about() {
  local w h x y
  IFS='x+' read -r w h x y <<<"$(geometry 'Corvaplexine配置')"
  xdotool mousemove $((x + w * 18 / 100)) $((y + h * 89 / 100)) click 1 mousemove 0 0
}

# Clicks the close box at the right end of the window's caption.
close_box() {
  local w h x y
  IFS='x+' read -r w h x y <<<"$(geometry "$1")"
  xdotool mousemove $((x + w - 12)) $((y + 10)) click 1 mousemove 0 0
}

# Wine's desktop leaves the first window inactive until another window has
# come and gone; a visit to the About box activates the dialog as its owner.
sleep 2
click_about
close_box '关于 Corvaplexine'
shoot "$(geometry 'Corvaplexine配置')" "$out/configure$suffix.png"
click_about
shoot "$(geometry '关于 Corvaplexine')" "$out/about$suffix.png"
close_box '关于 Corvaplexine'
close_box 'Corvaplexine配置'
wait
