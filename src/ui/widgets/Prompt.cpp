#include "Prompt.h"

namespace zelkora {

namespace {

Prompt::Handler& handler()
{
    static Prompt::Handler h;
    return h;
}

} // namespace

QMessageBox::StandardButton Prompt::ask(QWidget* parent, const Request& request)
{
    if (handler())
        return handler()(request);
    QMessageBox box(request.icon, QStringLiteral("Zelkora"), request.text, request.buttons, parent);
    if (!request.details.isEmpty())
        box.setDetailedText(request.details);
    if (request.defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(request.defaultButton);
    return QMessageBox::StandardButton(box.exec());
}

void Prompt::warn(QWidget* parent, const QString& text, const QString& details)
{
    Request request;
    request.icon = QMessageBox::Warning;
    request.text = text;
    request.details = details;
    ask(parent, request);
}

void Prompt::setHandler(Handler h)
{
    handler() = std::move(h);
}

} // namespace zelkora
