#pragma once

#include <QHash>
#include <QIcon>
#include <QKeySequence>
#include <QObject>
#include <functional>

class QAction;

namespace zelkora {

// Every command of the main window once, keyed by its number: text, description and tooltip
// from the string table, icon, shortcut, enabled and checked predicates, handler. Ribbon, menus
// and tests all use the same QAction. States are refreshed on events, never by polling.
class CommandTable : public QObject
{
    Q_OBJECT
public:
    using Predicate = std::function<bool()>;

    explicit CommandTable(QObject* parent = nullptr) : QObject(parent) {}

    // A command without a handler is shown but stays disabled (its feature is not there yet).
    // Its text, description and tooltip come from the string table.
    QAction* add(int id, const QString& iconName, std::function<void()> handler, Predicate enabled = {},
                 Predicate checked = {});
    // The same with a text of its own, for commands made from data (looks, file types).
    QAction* addWithText(int id, const QString& text, const QString& iconName, std::function<void()> handler,
                         Predicate enabled = {}, Predicate checked = {});
    QAction* action(int id) const { return m_commands.value(id).action; }
    void remove(int id);
    // One German line the tooltip adds while the command is disabled, saying why.
    void setReason(int id, const QString& whyDisabled);
    // A tooltip of plain words that changes with the state ("Rückgängig: Ersetzen in Orte").
    void setToolTip(int id, const QString& plainText);
    void setReason(std::initializer_list<int> ids, const QString& whyDisabled);
    // The reasons several areas give.
    static QString needsMarkedRows() { return QStringLiteral("Zuerst Zeilen markieren."); }
    static QString needsOneRow() { return QStringLiteral("Genau eine Zeile markieren."); }
    static QString needsRows() { return QStringLiteral("Die Liste ist leer."); }
    // Re-evaluates every predicate.
    void refresh();

Q_SIGNALS:
    // After any command ran: what it changed may change what the others allow.
    void commandRan();

private:
    struct Command
    {
        QAction* action = nullptr;
        bool hasHandler = false;
        Predicate enabled;
        Predicate checked;
        QString toolTip;
        QString whyDisabled;
    };
    static void showState(const Command& c);
    QHash<int, Command> m_commands;
};

} // namespace zelkora
