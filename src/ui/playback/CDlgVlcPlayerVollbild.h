#pragma once

#include "playback/AutoHide.h"
#include "widgets/PaneContext.h"

#include <QDialog>
#include <QElapsedTimer>

class QTimer;

namespace zelkora {

class CListData;
class CVlcPlayerPane;

// The full-screen player: borderless and on top over the screen that holds the main window,
// with its own engine. The control strip and the mouse cursor hide while the mouse rests over
// the picture; space plays or pauses, Escape and the close button stop and close. Enter does
// nothing here, so that closing is always Escape or the button, which show the cursor again.
class CDlgVlcPlayerVollbild : public QDialog
{
    Q_OBJECT
public:
    // entry null: all marked rows, from the first.
    CDlgVlcPlayerVollbild(const PaneContext& context, CListData* entry, const QString& path, QWidget* parent = nullptr);
    ~CDlgVlcPlayerVollbild() override;

    CVlcPlayerPane* player() const { return m_player; }
    bool cursorHidden() const { return m_cursorHidden; }
    // One tick of the auto-hide timer with the cursor's place in the picture (none: outside).
    void autoHideTick(std::optional<QPoint> cursor, int64_t nowMs);

    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void closePlayer();
    void setStripShown(bool shown);

    CVlcPlayerPane* m_player;
    CListData* m_entry;
    QString m_path;
    AutoHide m_autoHide;
    QTimer* m_hideTimer;
    QElapsedTimer m_clock;
    bool m_cursorHidden = false;
    bool m_started = false;
};

} // namespace zelkora
