/*
 * Shows a CVlcPlayerPane over a whole screen and starts it at the first show. A timer feeds the
 * cursor's place to m_autoHide, whose answer shows or hides strip and cursor together. An event
 * filter on the application catches the keys. Escape, the pane's close request and reject() all
 * end in closePlayer().
 */
#include "CDlgVlcPlayerVollbild.h"

#include "CVlcPlayerPane.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace zelkora {

CDlgVlcPlayerVollbild::CDlgVlcPlayerVollbild(const PaneContext& context, CListData* entry, const QString& path,
                                             QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_player(new CVlcPlayerPane(context, true, this)), m_entry(entry), m_path(path), m_hideTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("vlcVollbild"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_player);
    // The screen that holds (the middle of) the main window.
    if (QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        setGeometry(screen->geometry());
    connect(m_player, &CVlcPlayerPane::closeRequested, this, &CDlgVlcPlayerVollbild::closePlayer);
    m_hideTimer->setInterval(500);
    connect(m_hideTimer, &QTimer::timeout, this, [this] {
        // The place is asked for on a timer, so a resting mouse, which sends no events, is noticed
        // too.
        const QPoint at = m_player->videoArea()->mapFromGlobal(QCursor::pos());
        autoHideTick(m_player->videoArea()->rect().contains(at) ? std::optional<QPoint>(at) : std::nullopt,
                     m_clock.elapsed());
    });
    // Keys are seen before the focused button can take the space bar.
    qApp->installEventFilter(this);
}

CDlgVlcPlayerVollbild::~CDlgVlcPlayerVollbild()
{
    // Override cursors form a stack for the whole application: one left behind would keep the
    // mouse invisible in the other windows.
    qApp->removeEventFilter(this);
    if (m_cursorHidden)
        QApplication::restoreOverrideCursor();
}

void CDlgVlcPlayerVollbild::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog can get several show events; only the first may start the clip, or it would begin
    // again.
    if (m_started)
        return;
    m_started = true;
    m_clock.start();
    m_hideTimer->start();
    m_player->setPaneVisible(false); // it plays what it is handed, it does not follow the list
    m_player->startWith(m_entry, m_path);
}

void CDlgVlcPlayerVollbild::autoHideTick(std::optional<QPoint> cursor, int64_t nowMs)
{
    switch (m_autoHide.tick(cursor, nowMs)) {
    case AutoHide::Show: setStripShown(true); break;
    case AutoHide::Hide: setStripShown(false); break;
    case AutoHide::None: break;
    }
}

void CDlgVlcPlayerVollbild::setStripShown(bool shown)
{
    m_player->strip()->setVisible(shown);
    // m_cursorHidden pairs each setOverrideCursor() with exactly one restore, however often the
    // same state is asked for.
    if (shown && m_cursorHidden) {
        QApplication::restoreOverrideCursor();
        m_cursorHidden = false;
    } else if (!shown && !m_cursorHidden) {
        QApplication::setOverrideCursor(Qt::BlankCursor);
        m_cursorHidden = true;
    }
}

bool CDlgVlcPlayerVollbild::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees the events of all objects in the application; keys for other windows must
    // pass untouched.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()
        || static_cast<QWidget*>(watched)->window() != this)
        return QDialog::eventFilter(watched, event);
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Space:
        m_player->togglePlayKey();
        return true;
    case Qt::Key_Escape:
        closePlayer();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true; // would end the dialog without stopping or showing the cursor
    default:
        return QDialog::eventFilter(watched, event);
    }
}

// QDialog also calls this when the window is closed by the system, so playback stops then as well.
void CDlgVlcPlayerVollbild::reject() { closePlayer(); }

void CDlgVlcPlayerVollbild::closePlayer()
{
    m_hideTimer->stop();
    m_player->control().stop();
    setStripShown(true); // the cursor is visible again
    // done() is called directly, since reject() would lead back here.
    QDialog::done(QDialog::Rejected);
}

} // namespace zelkora
