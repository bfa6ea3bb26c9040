#pragma once

#include "widgets/Prompt.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QMessageBox>
#include <QString>

#include <deque>
#include <functional>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <gtest/gtest.h>

namespace zelkora::test {

// True (the default): the search dialog that opening a project shows is answered with
// "Rücksetzen" and "Suchen". Tests of the dialog itself switch it off.
extern bool autoAcceptSearchDialog;

// Answers the program's message boxes and modal dialogs synchronously while it lives, never
// through timers: boxes with the queued buttons in order, dialogs with the action registered
// for their class. A box or dialog nobody expected fails the test and is answered with its
// default (boxes) or rejected (dialogs), so no test can hang on a window.
class Answers
{
public:
    Answers() : m_outer(current()) { current() = this; }
    ~Answers() { current() = m_outer; }
    Answers(const Answers&) = delete;
    Answers& operator=(const Answers&) = delete;

    // The next box is answered with this button (queued in order).
    Answers& then(QMessageBox::StandardButton button)
    {
        m_buttons.push_back(button);
        return *this;
    }
    // The next dialogs of class T are handed to action, shown, and its result is theirs.
    template<typename T>
    Answers& onDialog(std::function<int(T&)> action)
    {
        m_dialogs[std::type_index(typeid(T))] = [action](QDialog& d) { return action(static_cast<T&>(d)); };
        return *this;
    }
    // Every box asked so far.
    const std::vector<Prompt::Request>& boxes() const { return m_boxes; }
    QString lastText() const { return m_boxes.empty() ? QString() : m_boxes.back().text; }

    // The handlers TestMain installs: they ask the innermost living Answers.
    static QMessageBox::StandardButton answerBox(const Prompt::Request& request)
    {
        Answers* a = current();
        if (a) {
            a->m_boxes.push_back(request);
            if (!a->m_buttons.empty()) {
                const QMessageBox::StandardButton b = a->m_buttons.front();
                a->m_buttons.pop_front();
                return b;
            }
            if (request.buttons == QMessageBox::Ok)
                return QMessageBox::Ok; // a message to be read: recorded, answered with OK
        }
        ADD_FAILURE() << "unexpected box: " << request.text.toStdString();
        return request.defaultButton != QMessageBox::NoButton ? request.defaultButton : QMessageBox::Cancel;
    }
    static int answerDialog(QDialog& dialog, const std::function<int(QDialog&)>& fallback)
    {
        if (Answers* a = current()) {
            const auto it = a->m_dialogs.find(std::type_index(typeid(dialog)));
            if (it != a->m_dialogs.end()) {
                dialog.show();
                const int result = it->second(dialog);
                dialog.hide();
                return result;
            }
        }
        if (fallback)
            return fallback(dialog);
        ADD_FAILURE() << "unexpected dialog: " << dialog.windowTitle().toStdString();
        return QDialog::Rejected;
    }

private:
    static Answers*& current()
    {
        static Answers* a = nullptr;
        return a;
    }

    Answers* m_outer;
    std::deque<QMessageBox::StandardButton> m_buttons;
    std::unordered_map<std::type_index, std::function<int(QDialog&)>> m_dialogs;
    std::vector<Prompt::Request> m_boxes;
};

// Lets a player or another program work until the condition holds (at most 20 s); false when
// it never did. For what answers from outside the test (GStreamer, a process on the bus).
inline bool waitFor(const std::function<bool()>& condition)
{
    const QDeadlineTimer deadline(20000);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

} // namespace zelkora::test
