#!/usr/bin/env bash
# The tray's "Settings" opens the settings dialog, again with only its page lit; unticking "Add
# images to history" there and pressing OK keeps the next copied image out of the history, and OK
# with "Start automatically" ticked writes the autostart entry that starts this program at login.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh" || exit 1
e2e_case_begin
source "$(dirname "${BASH_SOURCE[0]}")/capturesupport.sh" || exit 1
source "$(dirname "${BASH_SOURCE[0]}")/traysupport.sh" || exit 1
source "$(dirname "${BASH_SOURCE[0]}")/settingssupport.sh" || exit 1
t=$CAPTURE_TAB
autostart=$XDG_CONFIG_HOME/autostart/org.morva.Kestovan.desktop

start_probe
start_capturing
wait_for_tray_icon
[[ ! -e $autostart ]] || fail "an autostart entry exists before OK"

open_settings_from_tray
dialog=$(settings_dialog)

# Closed by a key with the pointer resting on another page button, the dialog comes back from the
# tray with only its own page lit.
show_page "$dialog" 1 || fail "no History page"
read -r top height _ < <(_page_column "$dialog") || fail "no page column"
# lit_pages: how many page buttons have the dialog's own background, as the chosen one has.
lit_pages() {
    local shot=$E2E_RUN_DIR/shots/lit.png own page
    import -window "$dialog" "$shot" || return 1
    own=$(convert "$shot" -format '%[pixel:p{300,1}]' info:)
    for page in 0 1 2 3 4 5; do
        convert "$shot" -format "%[pixel:p{16,$((top + height * page + height / 2))}]\n" info:
    done | grep -cxF "$own"
}
xdotool mousemove --window "$dialog" 16 $((top + height * 5 / 2))
e2e_poll 5 eval '(($(lit_pages) == 2))' || fail "the page button under the pointer is not lit"
xdotool windowactivate --sync "$dialog" key Escape
e2e_poll 10 eval '[[ -z $(settings_dialog) ]]' || fail "Escape did not close the dialog"
open_settings_from_tray
dialog=$(settings_dialog)
lit=$(lit_pages)
((lit == 1)) || fail "after the tray opened the dialog again, $lit page buttons look chosen"

# The History page's first field takes the focus; past the other two fields and the selection box,
# Tab reaches "Add images to history".
show_page "$dialog" 1 || fail "no History page"
xdotool key Tab Tab Tab Tab space
screenshot settings-history >/dev/null
# Return presses the default button, OK.
xdotool windowactivate --sync "$dialog" key Return
e2e_poll 10 eval '[[ -z $(settings_dialog) ]]' || fail "OK did not close the dialog"
wait_for_setting IncludeImages false || fail "OK did not store IncludeImages=false"

# Start automatically was ticked: the entry starts this very program.
wait_for_file "$autostart" 5 || fail "OK with \"Start automatically\" ticked wrote no autostart entry"
exec_line=$(sed -n 's/^Exec=//p' "$autostart")
[[ $(realpath "$exec_line") == $(realpath "$E2E_BUILD_DIR/kestovan") ]] || fail "the autostart entry starts '$exec_line'"
grep -qx 'Type=Application' "$autostart" || fail "the autostart entry is no application entry"

# The next image stays out of the history; a text copied after it still goes in.
activate_probe
image=$E2E_RUN_DIR/tmp/green.png
convert -size 40x30 'xc:#20a040' "$image" || fail "could not make a test image"
copy_file "$image" image/png
read_by_kestovan || fail "kestovan did not look at the copied image"
copy_text 'text after the image'
wait_for_clipping "${t}text after the image" 5 || fail "the text after the image was not recorded"
(($(clippings | grep -c "^1${t}") == 0)) || fail "the image was recorded although images are off: $(clippings)"

rc=0
stop_pid "$KESTOVAN_PID" TERM 15 || rc=$?
((rc == 0)) || fail "kestovan exited with code $rc"
echo "settings: opened from the tray, images kept out after OK, autostart entry written"
