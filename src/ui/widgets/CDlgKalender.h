#pragma once

#include <QDate>
#include <QDialog>

class QCalendarWidget;

namespace zelkora {

// The small calendar beside a date field: opens on the field's dd.mm.yyyy date (today when it
// has none) and closes when a day is picked.
class CDlgKalender : public QDialog
{
    Q_OBJECT
public:
    // anchor in screen coordinates; empty for none.
    CDlgKalender(const QString& dateText, const QRect& anchor = {}, QWidget* parent = nullptr);

    // "dd.mm.yyyy" of the picked day.
    QString dateText() const;
    QCalendarWidget* calendar() const { return m_calendar; }

    // Exactly ten characters dd.mm.yyyy forming a real day; otherwise today.
    static QDate startDate(const QString& text, const QDate& today = QDate::currentDate());
    // Below the anchor's left edge, or above it when it would leave the work area at the bottom.
    static QPoint placement(const QSize& popup, const QRect& anchor, const QRect& workArea);

private:
    QCalendarWidget* m_calendar;
};

} // namespace zelkora
