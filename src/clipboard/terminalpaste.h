#pragma once

#include <QString>

// Terminals take Control+V as a key of their own (the shell's "next key literally", or nothing) and
// paste with Control+Shift+V, which is the history window's hotkey, or with Shift+Insert. Shift+Insert
// pastes the primary selection in xterm, VTE's terminals, Konsole, rxvt, st, kitty and Alacritty, and
// the clipboard in a few others: a text to paste there goes on both.
namespace TerminalPaste {

// Whether the application, by its window class, is a terminal.
bool isTerminal(const QString &application);

} // namespace TerminalPaste
