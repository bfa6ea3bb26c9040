#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

class QWidget;

namespace zelkora {

// Message boxes and questions go through here, so that tests can answer them synchronously:
// with a handler set, it is asked instead of a box being shown.
class Prompt
{
public:
    struct Request
    {
        QMessageBox::Icon icon = QMessageBox::Information;
        QString text;
        QString details; // shown behind "Details anzeigen..." when not empty
        QMessageBox::StandardButtons buttons = QMessageBox::Ok;
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    };
    using Handler = std::function<QMessageBox::StandardButton(const Request&)>;

    // Shows the box (title "Zelkora") and returns the button pressed.
    static QMessageBox::StandardButton ask(QWidget* parent, const Request& request);
    // A warning with an OK button.
    static void warn(QWidget* parent, const QString& text, const QString& details = {});
    // Tests answer through handler; an empty handler shows real boxes again.
    static void setHandler(Handler handler);
};

} // namespace zelkora
