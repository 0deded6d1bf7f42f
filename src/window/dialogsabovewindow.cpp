#include "window/dialogsabovewindow.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// How long the window manager may take to show the window, looked at this often.
const int LiftAttempts = 50;
const int LiftRetryMsecs = 20;

bool isParentlessDialog(const QWidget *widget)
{
    return widget->isWindow() && widget->windowType() == Qt::Dialog && !widget->parentWidget();
}

} // namespace

DialogsAboveWindow::DialogsAboveWindow(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool DialogsAboveWindow::staysOnTop() const
{
    return m_window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

bool DialogsAboveWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The show event comes before the window is mapped, when its transient parent is still read.
    if (event->type() != QEvent::Show || !watched->isWidgetType())
        return false;
    if (watched == m_window) {
        if (staysOnTop())
            QTimer::singleShot(0, this, [this] { liftOpenDialogs(0); });
        return false;
    }
    auto *widget = static_cast<QWidget *>(watched);
    if (!isParentlessDialog(widget) || !m_window->isVisible() || !staysOnTop())
        return false;
    QWindow *dialog = widget->windowHandle();
    if (dialog && !dialog->transientParent())
        dialog->setTransientParent(m_window->windowHandle());
    return false;
}

void DialogsAboveWindow::liftOpenDialogs(int attempt)
{
    QWindow *window = m_window->windowHandle();
    if (!m_window->isVisible() || !window || !staysOnTop())
        return;
    // The window manager keeps a transient above its parent only once it shows the parent.
    if (!window->isExposed()) {
        if (attempt < LiftAttempts)
            QTimer::singleShot(LiftRetryMsecs, this, [this, attempt] { liftOpenDialogs(attempt + 1); });
        return;
    }
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        QWindow *dialog = widget->windowHandle();
        // Boxes only: a larger dialog the user left open would cover the window they called.
        if (!qobject_cast<QMessageBox *>(widget) || !isParentlessDialog(widget) || !widget->isVisible() || !dialog)
            continue;
        // The window manager reads whose transient a window is as it maps it: the box is shown
        // again.
        widget->hide();
        dialog->setTransientParent(window);
        widget->show();
    }
}
