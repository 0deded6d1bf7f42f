#pragma once

#include <QObject>

class QWidget;

// A window that stays on top of other windows (the history window, a pinned monitor) would cover a
// box or dialog opened without a parent (text recognition results, warnings), where it can be
// neither read nor answered. Such a dialog is made a transient of the window, which keeps it above:
// one shown while the window shows at once, and a box open already once the window shows.
class DialogsAboveWindow : public QObject
{
    Q_OBJECT

public:
    // Watches from now on; the window owns the watcher.
    explicit DialogsAboveWindow(QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool staysOnTop() const;
    // Puts the open boxes above the window once the window manager shows it.
    void liftOpenDialogs(int attempt);

    QWidget *m_window;
};
