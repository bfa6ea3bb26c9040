#pragma once

#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QDialog;
class QWidget;

namespace zelkora {

// Every message box, question and modal dialog of the program goes through here, so that tests
// answer them synchronously: with a handler set, the handler is asked instead of a window
// waiting for a click.
class Prompt
{
public:
    struct Request
    {
        QMessageBox::Icon icon = QMessageBox::Information;
        QString title = QStringLiteral("Zelkora");
        QString text;
        QString details; // behind "Details anzeigen..." when not empty
        QMessageBox::StandardButtons buttons = QMessageBox::Ok;
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
        // Words of our own on some of the buttons ("Trotzdem öffnen" on Ignore); tests answer
        // with the button.
        std::vector<std::pair<QMessageBox::StandardButton, QString>> buttonTexts;
    };
    using Handler = std::function<QMessageBox::StandardButton(const Request&)>;
    using DialogHandler = std::function<int(QDialog&)>;

    // The box ask() shows: its texts are plain text, never read as HTML.
    static std::unique_ptr<QMessageBox> box(QWidget* parent, const Request& request);
    // Shows the box and returns the button pressed. With open, the box is known there while it
    // shows, so that the caller can close it when its question no longer matters.
    static QMessageBox::StandardButton ask(QWidget* parent, const Request& request,
                                           QPointer<QMessageBox>* open = nullptr);
    // A box with one OK button; title "Zelkora" when empty.
    static void inform(QWidget* parent, QMessageBox::Icon icon, const QString& text, const QString& title = {},
                       const QString& details = {});
    static void warn(QWidget* parent, const QString& text, const QString& details = {})
    {
        inform(parent, QMessageBox::Warning, text, {}, details);
    }
    // A question; the default button is what Enter answers.
    static QMessageBox::StandardButton question(QWidget* parent, const QString& text,
                                                QMessageBox::StandardButtons buttons,
                                                QMessageBox::StandardButton defaultButton,
                                                const QString& title = {});
    // Runs a modal dialog (QDialog::exec) and returns its result.
    static int exec(QDialog& dialog);
    // The system's file dialog through exec(): an existing file to open, or a name to save under.
    // suffix is added to a name without one, or (onlySuffix) to every name not ending in it.
    // Empty when cancelled.
    static QString openFileName(QWidget* parent, const QString& title, const QString& folder, const QString& filter);
    static QString saveFileName(QWidget* parent, const QString& title, const QString& path, const QString& filter,
                                const QString& suffix, bool onlySuffix);
    // An existing folder; empty when cancelled.
    static QString folderName(QWidget* parent, const QString& title, const QString& folder);

    // Tests answer through these; empty handlers show real windows again.
    static void setHandler(Handler handler);
    static void setDialogHandler(DialogHandler handler);
};

} // namespace zelkora
