/*
 * Shows a calendar whose title repeats the selected day. The text handed in becomes the start
 * date, a click on a day accepts the dialog, and dateText() then gives the selection in the same
 * form.
 */
#include "CDlgKalender.h"

#include <QCalendarWidget>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

namespace zelkora {

namespace {

QString captionOf(const QDate& d) { return QString::asprintf("%02d.%02d.%04d", d.day(), d.month(), d.year()); }

} // namespace

QDate CDlgKalender::startDate(const QString& text, const QDate& today)
{
    if (text.size() != 10)
        return today;
    // toInt gives 0 for anything that is not a number, and a day, month or year of 0 is no valid
    // date. So "ab.03.2024" ends up as today, just like "31.02.2024".
    const QDate d(text.mid(6, 4).toInt(), text.mid(3, 2).toInt(), text.mid(0, 2).toInt());
    return d.isValid() ? d : today;
}

QPoint CDlgKalender::placement(const QSize& popup, const QRect& anchor, const QRect& workArea)
{
    QPoint p(anchor.left(), anchor.bottom() + 1);
    // With a work area ending at 1039, an anchor from 1000 to 1019 and a popup 200 high, 1020 +
    // 200 exceeds 1040, so the popup moves up to 800.
    if (p.y() + popup.height() > workArea.bottom() + 1)
        p.setY(anchor.top() - popup.height());
    return p;
}

CDlgKalender::CDlgKalender(const QString& dateText, const QRect& anchor, QWidget* parent)
    : QDialog(parent, Qt::Dialog), m_calendar(new QCalendarWidget(this))
{
    setObjectName(QStringLiteral("dialog389"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_calendar);
    const QDate start = startDate(dateText);
    m_calendar->setSelectedDate(start);
    setWindowTitle(captionOf(start));
    connect(m_calendar, &QCalendarWidget::selectionChanged, this,
            [this] { setWindowTitle(captionOf(m_calendar->selectedDate())); });
    connect(m_calendar, &QCalendarWidget::clicked, this, &QDialog::accept);
    // The size must be settled before placement() measures the frame.
    adjustSize();
    if (!anchor.isEmpty()) {
        QScreen* screen = QGuiApplication::screenAt(anchor.center());
        const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 1 << 20, 1 << 20);
        move(placement(frameGeometry().size(), anchor, work));
    }
}

QString CDlgKalender::dateText() const { return captionOf(m_calendar->selectedDate()); }

} // namespace zelkora
