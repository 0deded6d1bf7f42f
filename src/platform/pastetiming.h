#pragma once

// Every delay on the way from a chosen clipping to the text in the other application, in milliseconds.
namespace PasteTiming {

// A delayed paste waits this long so the window manager has re-activated the target window.
constexpr int DelayedPaste = 200;
// Held modifiers were re-posted this long after a paste; on X11 they are not (a lone press sticks).
constexpr int ModifierRepost = 100;
// The cursor moves after a paste so the target has inserted the text first. After a keyword's, it
// moves (and the keys held meanwhile go in) as soon as the target has asked for the text, at the
// latest this long after the paste.
constexpr int CursorMove = 100;
// A text put on the clipboard to paste it (a keyword's snippet, a plain-text paste) stays there
// until the application typed into has asked for it, and this long after, for a second form of it
// that application may ask for.
constexpr int SnippetTaken = 100;
// An application that never asks (it does not paste on Control+V, or it hangs) leaves the snippet
// there this long after the paste. A busy one asks late: an editor saving, a browser laying out.
constexpr int SnippetTakeLimit = 5000;
// An application reads the text it asked for as soon as the answer comes, and then deletes the
// property the answer went into; one that leaves it there counts as having read it this long after
// asking.
constexpr int AnswerRead = 100;
// Before a keyword's snippet replaces the clipboard's content, that content is saved within this
// time, whatever its owner does: as long as an owner that does not answer one request is waited for.
constexpr int ClipboardSaveLimit = 3000;
// An owner that keeps one request of that save waiting this long is taken for one that does not
// answer: the snippet goes in at once, with what the owner gave by then to come back. A busy one (an
// editor saving, a browser laying out) answers within about a second.
constexpr int OwnerSilence = 1500;

// Control+V waits at most this long for the user to let go of modifiers (the Shift of Ctrl+Shift+V).
constexpr int ModifierReleaseTimeout = 1000;
// Poll interval of that wait: not felt by the user, no flood of requests to the X server.
constexpr int ModifierPollInterval = 10;
// Between typed characters: the target reads a re-bound key code with the mapping current when it
// processes the event, so it must have processed one character before the next re-binding.
constexpr int UnicodeKeyInterval = 8;
// After the last typed character the borrowed key codes are unbound again, once the target has
// processed the last of them.
constexpr int RestoreMappingDelay = 100;

} // namespace PasteTiming
