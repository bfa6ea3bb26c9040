/*
 * Selects the section under the cursor after a click or when the field gets focus. One filter
 * object, a child of the field, serves both watched widgets and finds the field again through
 * parent().
 */
#include "DateTimeTyping.h"

#include <QDateTimeEdit>
#include <QEvent>
#include <QLineEdit>

namespace zelkora {

void DateTimeTyping::install(QDateTimeEdit* edit)
{
    auto* filter = new DateTimeTyping(edit);
    edit->installEventFilter(filter);
    // Clicks on the text go to the inner line edit, not to the field around it.
    if (QLineEdit* line = edit->findChild<QLineEdit*>())
        line->installEventFilter(filter);
}

bool DateTimeTyping::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::FocusIn) {
        auto* edit = qobject_cast<QDateTimeEdit*>(parent());
        if (edit && edit->currentSection() != QDateTimeEdit::NoSection)
            edit->setSelectedSection(edit->currentSection());
    }
    return QObject::eventFilter(watched, event);
}

} // namespace zelkora
