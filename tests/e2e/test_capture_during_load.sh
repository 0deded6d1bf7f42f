#!/usr/bin/env bash
# A long used history (100,000 clippings, one edited far down) opened at once with the hotkey: a
# text copied right after the window appeared and replaced by another 300 ms later are both
# recorded while the rest of the history comes in.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh" || exit 1
e2e_case_begin
source "$(dirname "${BASH_SOURCE[0]}")/capturesupport.sh" || exit 1
source "$(dirname "${BASH_SOURCE[0]}")/historywindowsupport.sh" || exit 1

prepare_settings
settings KeepItems=200000
mkdir -p "$(dirname "$CAPTURE_HISTORY")"
# As the program writes it: compact, members sorted, newest first, seven seconds apart; clipping
# 60000 was edited a second ago and kept its place.
python3 - "$CAPTURE_HISTORY" <<'EOF' || fail "could not write the history"
import datetime, json, sys, uuid
now = datetime.datetime.now().astimezone().replace(microsecond=0)
clippings = []
for i in range(100000):
    text = 'edited far down' if i == 60000 else 'clipping %d of a long history' % i
    time = now - datetime.timedelta(seconds=1 if i == 60000 else 7 * i + 10)
    clippings.append({'application': 'Editor', 'brief': text, 'html': '', 'id': '{%s}' % uuid.uuid4(),
                      'locked': False, 'pinned': False, 'removed': False, 'text': text,
                      'time': time.isoformat(), 'type': 0})
document = {'clippings': clippings, 'icons': {}, 'magic': -18022398, 'version': 8}
with open(sys.argv[1], 'w', encoding='utf-8') as out:
    json.dump(document, out, ensure_ascii=False, separators=(',', ':'), sort_keys=True)
EOF

# The history's clippings are too many to list at each look.
recorded() { grep -qF "\"text\":\"$1\"" "$CAPTURE_HISTORY"; }

start_probe
start_capturing
# The hotkey is pressed until the program holds it, as a user starting to work at once.
e2e_poll 20 eval 'xdotool key ctrl+shift+v; sleep 0.05; history_window_shown' || fail "the history window did not show"
sleep 0.05
copy_text 'copied while the history loads'
sleep 0.3
copy_text 'copied over it'
e2e_poll 30 recorded 'copied over it' || fail "the second copy was not recorded"
e2e_poll 5 recorded 'copied while the history loads' || fail "the copy replaced 300 ms later was lost"
(($(grep -o 'of a long history' "$CAPTURE_HISTORY" | wc -l) == 2 * 99999)) || fail "the history did not load whole"

rc=0
stop_pid "$KESTOVAN_PID" TERM 15 || rc=$?
((rc == 0)) || fail "kestovan exited with code $rc"
echo "copies made while a long history loads are recorded, both of them"
