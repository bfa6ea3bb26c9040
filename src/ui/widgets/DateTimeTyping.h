#pragma once

#include <QObject>

class QDateTimeEdit;

namespace zelkora {

// Date and time fields where a click selects the part clicked (day, month, hour ...), so that
// typing replaces it and runs on into the next part, as users know from every date field.
// Without it, a click puts a bare cursor there and typed digits are refused.
class DateTimeTyping : public QObject
{
    Q_OBJECT
public:
    static void install(QDateTimeEdit* edit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

} // namespace zelkora
