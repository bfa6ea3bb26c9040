/*
 * Creates one QAction per command number and keeps it with its predicates and tooltip parts.
 * Adding a command evaluates its predicates at once, and refresh() does so again later. After a
 * handler has run, commandRan is emitted; the table does not refresh itself. Reasons and tooltips
 * can only be set for commands already added, since unknown numbers are ignored.
 */
#include "CommandTable.h"

#include "app/StringTable.h"

#include <QAction>

namespace zelkora {

QAction* CommandTable::add(int id, const QString& iconName, std::function<void()> handler, Predicate enabled,
                           Predicate checked)
{
    return addWithText(id, StringTable::label(id), iconName, std::move(handler), std::move(enabled), std::move(checked));
}

QAction* CommandTable::addWithText(int id, const QString& text, const QString& iconName,
                                   std::function<void()> handler, Predicate enabled, Predicate checked)
{
    auto* a = new QAction(text, this);
    a->setObjectName(QStringLiteral("command%1").arg(id));
    a->setData(id);
    if (!iconName.isEmpty())
        a->setIcon(QIcon::fromTheme(iconName));
    const QString full = StringTable::text(id);
    // The text holds the description, a line break and the title: "Opens a file\nOpen" gives
    // "Open" as title. Without a break all of it is the description, and the title is the label
    // without its ampersands.
    const qsizetype nl = full.indexOf(QLatin1Char('\n'));
    const QString description = nl < 0 ? full : full.left(nl);
    const QString title = nl < 0 ? QString(text).remove(QLatin1Char('&')) : full.mid(nl + 1);
    a->setStatusTip(description);
    a->setToolTip(description.isEmpty() || description == title
                      ? title
                      : QStringLiteral("<b>%1</b><br>%2").arg(title.toHtmlEscaped(), description.toHtmlEscaped()));
    a->setCheckable(bool(checked));
    // Must come before the handler is moved into the connection below, which leaves it
    // unspecified.
    Command c{a, bool(handler), std::move(enabled), std::move(checked), a->toolTip(), {}};
    if (handler)
        connect(a, &QAction::triggered, this, [this, handler = std::move(handler)] {
            handler();
            Q_EMIT commandRan();
        });
    m_commands.insert(id, c);
    // The predicates are called right here, so whatever they ask must already exist when a command
    // is added.
    a->setEnabled(c.hasHandler && (!c.enabled || c.enabled()));
    if (c.checked)
        a->setChecked(c.checked());
    return a;
}

void CommandTable::remove(int id)
{
    const Command c = m_commands.take(id);
    // Deleted later, so that a handler can remove its own command while its action is still
    // emitting.
    if (c.action)
        c.action->deleteLater();
}

void CommandTable::setReason(int id, const QString& whyDisabled)
{
    auto it = m_commands.find(id);
    if (it == m_commands.end())
        return;
    it->whyDisabled = whyDisabled;
    showState(*it);
}

void CommandTable::setToolTip(int id, const QString& plainText)
{
    auto it = m_commands.find(id);
    if (it == m_commands.end())
        return;
    // Replaces only the basic tooltip; the reason is kept apart and added again by showState().
    it->toolTip = QStringLiteral("<b>%1</b>").arg(plainText.toHtmlEscaped());
    showState(*it);
}

void CommandTable::setReason(std::initializer_list<int> ids, const QString& whyDisabled)
{
    for (int id : ids)
        setReason(id, whyDisabled);
}

void CommandTable::showState(const Command& c)
{
    const QString tip = c.action->isEnabled() || c.whyDisabled.isEmpty()
                            ? c.toolTip
                            : c.toolTip + QStringLiteral("<br><i>%1</i>").arg(c.whyDisabled.toHtmlEscaped());
    if (c.action->toolTip() != tip)
        c.action->setToolTip(tip);
}

void CommandTable::refresh()
{
    for (const Command& c : std::as_const(m_commands)) {
        const bool on = c.hasHandler && (!c.enabled || c.enabled());
        // The tooltip depends on the enabled state, so it is rebuilt only when that flips.
        if (c.action->isEnabled() != on) {
            c.action->setEnabled(on);
            showState(c);
        }
        // setChecked emits toggled but not triggered, so following the state does not run the
        // handler.
        if (c.checked && c.action->isChecked() != c.checked())
            c.action->setChecked(c.checked());
    }
}

} // namespace zelkora
