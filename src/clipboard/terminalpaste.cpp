#include "clipboard/terminalpaste.h"

#include <QStringList>

namespace {

// Window classes of the common X11 terminals, compared without case.
const QStringList &terminalClasses()
{
    static const QStringList classes{
        "XTerm", "UXTerm", "URxvt", "Rxvt", "Aterm", "Eterm", "St", "st-256color",
        "Gnome-terminal", "gnome-terminal-server", "Mate-terminal", "Xfce4-terminal", "Lxterminal",
        "Terminator", "Tilix", "Sakura", "Roxterm", "Guake", "Tilda", "Termite", "kgx", "org.gnome.Console",
        "Ptyxis", "org.gnome.Ptyxis", "io.elementary.terminal", "com.raggesilver.BlackBox", "Deepin-terminal",
        "konsole", "Yakuake", "qterminal", "Terminology", "cool-retro-term", "kitty", "Alacritty", "foot",
        "org.wezfurlong.wezterm", "Hyper", "Tabby",
    };
    return classes;
}

} // namespace

namespace TerminalPaste {

bool isTerminal(const QString &application)
{
    return !application.isEmpty() && terminalClasses().contains(application, Qt::CaseInsensitive);
}

} // namespace TerminalPaste
