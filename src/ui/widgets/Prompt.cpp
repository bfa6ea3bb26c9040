/*
 * Shows message boxes and modal dialogs, or passes them to a callback when one is set. inform()
 * and question() fill a Request for ask(), which consults handler() and otherwise runs the box
 * made by box(). The file dialogs go through exec(), which consults dialogHandler() instead. Both
 * callbacks are shared by the whole process and stay in place until replaced.
 */
#include "Prompt.h"

#include <QFileDialog>
#include <QFileInfo>

#include <QAbstractButton>
#include <QDialog>

namespace zelkora {

namespace {

Prompt::Handler& handler()
{
    // Created on first use, so it is ready even for a call made during static initialisation.
    static Prompt::Handler h;
    return h;
}

Prompt::DialogHandler& dialogHandler()
{
    static Prompt::DialogHandler h;
    return h;
}

} // namespace

QMessageBox::StandardButton Prompt::ask(QWidget* parent, const Request& request, QPointer<QMessageBox>* open)
{
    // No box exists on this path, so open is left as the caller had it.
    if (handler())
        return handler()(request);
    const std::unique_ptr<QMessageBox> shown = box(parent, request);
    if (open)
        *open = shown.get();
    // Events are still handled while this waits, so other code can end the box through open with
    // done(button); that button is then the answer.
    const int answer = shown->exec();
    if (open)
        *open = nullptr;
    return QMessageBox::StandardButton(answer);
}

std::unique_ptr<QMessageBox> Prompt::box(QWidget* parent, const Request& request)
{
    // The text is left out here, so that it is set only once the plain text format is in force.
    auto box = std::make_unique<QMessageBox>(request.icon, request.title, QString(), request.buttons, parent);
    // The texts name files and values from them: never read as HTML.
    box->setTextFormat(Qt::PlainText);
    box->setText(request.text);
    if (!request.details.isEmpty())
        box->setDetailedText(request.details);
    if (request.defaultButton != QMessageBox::NoButton)
        box->setDefaultButton(request.defaultButton);
    for (const auto& [button, text] : request.buttonTexts) {
        // button() is null for a button that request.buttons does not contain; its text is then
        // ignored.
        if (QAbstractButton* b = box->button(button))
            b->setText(text);
    }
    return box;
}

void Prompt::inform(QWidget* parent, QMessageBox::Icon icon, const QString& text, const QString& title,
                    const QString& details)
{
    Request request;
    request.icon = icon;
    // An empty title keeps the default that Request brings along.
    if (!title.isEmpty())
        request.title = title;
    request.text = text;
    request.details = details;
    ask(parent, request);
}

QMessageBox::StandardButton Prompt::question(QWidget* parent, const QString& text,
                                             QMessageBox::StandardButtons buttons,
                                             QMessageBox::StandardButton defaultButton, const QString& title)
{
    Request request;
    request.icon = QMessageBox::Question;
    if (!title.isEmpty())
        request.title = title;
    request.text = text;
    request.buttons = buttons;
    request.defaultButton = defaultButton;
    return ask(parent, request);
}

int Prompt::exec(QDialog& dialog)
{
    if (dialogHandler())
        return dialogHandler()(dialog);
    return dialog.exec();
}

QString Prompt::openFileName(QWidget* parent, const QString& title, const QString& folder, const QString& filter)
{
    QFileDialog dialog(parent, title, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // A dialog handler can answer Accepted with nothing selected, so the list is checked before
    // front().
    if (exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

QString Prompt::saveFileName(QWidget* parent, const QString& title, const QString& path, const QString& filter,
                             const QString& suffix, bool onlySuffix)
{
    QFileDialog dialog(parent, title, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Given a full path, selectFile() also moves the dialog to its folder, which is why none is
    // passed above.
    if (!path.isEmpty())
        dialog.selectFile(path);
    if (exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    QString chosen = dialog.selectedFiles().front();
    const QString own = QFileInfo(chosen).suffix();
    // With suffix "jpg", "a" becomes "a.jpg" and "a.JPG" stays either way; "a.png" stays too,
    // unless onlySuffix makes it "a.png.jpg".
    if (!chosen.isEmpty() && (onlySuffix ? own.compare(suffix, Qt::CaseInsensitive) != 0 : own.isEmpty()))
        chosen += QLatin1Char('.') + suffix;
    return chosen;
}

QString Prompt::folderName(QWidget* parent, const QString& title, const QString& folder)
{
    QFileDialog dialog(parent, title, folder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

void Prompt::setHandler(Handler h)
{
    handler() = std::move(h);
}

void Prompt::setDialogHandler(DialogHandler h)
{
    dialogHandler() = std::move(h);
}

} // namespace zelkora
