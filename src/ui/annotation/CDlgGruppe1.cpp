/*
 * Shows four text fields for many entries and reports only those the user changed. load() fills
 * the fields and clears the modified flags of the edit widgets; typing sets them, and so does
 * setFieldText() for texts from the calendar or the list of values. changes() relies on these
 * flags alone, not on comparing texts. Apart from that, an event filter remembers which field had
 * the focus last, so that a button outside the page can refer to it.
 */
#include "CDlgGruppe1.h"
#include "widgets/VisualStyle.h"

#include "widgets/CDlgKalender.h"
#include "annotation/LineBreaks.h"
#include "widgets/Prompt.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QApplication>
#include <QPlainTextEdit>
#include <QToolButton>

namespace zelkora {

CDlgGruppe1::CDlgGruppe1(QWidget* parent)
    : QWidget(parent), m_description(new QLineEdit(this)), m_date(new QLineEdit(this)),
      m_calendar(new QToolButton(this)), m_persons(new QPlainTextEdit(this)), m_places(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("dialog415"));
    m_date->setPlaceholderText(QStringLiteral("TT.MM.JJJJ"));
    m_calendar->setIcon(QIcon::fromTheme(QStringLiteral("view-calendar")));
    m_calendar->setText(QStringLiteral("..."));
    m_calendar->setToolTip(QStringLiteral("Kalender"));
    connect(m_calendar, &QToolButton::clicked, this, &CDlgGruppe1::pickDate);
    for (QPlainTextEdit* edit : {m_persons, m_places}) {
        // Without this, Tab would insert a tab character into the text instead of moving on to the
        // next field.
        edit->setTabChangesFocus(true);
        edit->setMinimumHeight(70);
    }
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(m_date);
    dateRow->addWidget(m_calendar);
    dateRow->addStretch(1);
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Beschreibung"), m_description);
    form->addRow(QStringLiteral("Datum"), dateRow);
    form->addRow(QStringLiteral("Personen"), m_persons);
    form->addRow(QStringLiteral("Orte"), m_places);
    // Runs after the widgets exist. The result of field() is used unchecked, so each number below
    // kFields needs its widget in the switch there.
    for (int f = 0; f < GroupTexts::kFields; ++f)
        field(GroupTexts::Field(f))->installEventFilter(this);
}

// The reference points to one static colour that each call computes anew from the application's
// palette; copy it if it has to outlast a change of the palette.
const QColor& CDlgGruppe1::lightRed()
{
    // Readable in every look; the same colour while the look stays.
    static QColor red;
    red = VisualStyle::warningRed(QApplication::palette());
    return red;
}

// The one place that ties field numbers to widgets; the loops and lookups of this page go through
// it. Two fields are line edits and two are multi-line edits, so callers cast to find out which
// they have.
QWidget* CDlgGruppe1::field(GroupTexts::Field f) const
{
    switch (f) {
    case GroupTexts::Description: return m_description;
    case GroupTexts::Date: return m_date;
    case GroupTexts::Persons: return m_persons;
    case GroupTexts::Places: return m_places;
    }
    return nullptr;
}

void CDlgGruppe1::load(const GroupTexts::Common& common)
{
    for (int i = 0; i < GroupTexts::kFields; ++i) {
        const auto f = GroupTexts::Field(i);
        const std::optional<QString> shared = common.shared(f);
        QWidget* w = field(f);
        // No shared text means that the rows differ: the field gets the red base and, through
        // value_or below, stays empty. A shared but empty text is a value too and keeps the normal
        // background.
        if (!shared) {
            QPalette p = w->palette();
            p.setColor(QPalette::Base, lightRed());
            w->setPalette(p);
        }
        // Filled by loading, not by the user: not changed.
        if (auto* line = qobject_cast<QLineEdit*>(w)) {
            line->setText(shared.value_or(QString()));
            line->setModified(false);
        } else if (auto* text = qobject_cast<QPlainTextEdit*>(w)) {
            text->setPlainText(LineBreaks::forEditor(shared.value_or(QString())));
            text->document()->setModified(false);
        }
    }
}

// The modified flag decides, so a field on which the rows differ is left out until it is edited,
// although it looks empty. Multi-line texts are turned back from the editor's line breaks with
// forStorage, the counterpart of forEditor in load().
std::array<std::optional<QString>, GroupTexts::kFields> CDlgGruppe1::changes() const
{
    std::array<std::optional<QString>, GroupTexts::kFields> texts;
    for (int i = 0; i < GroupTexts::kFields; ++i) {
        QWidget* w = field(GroupTexts::Field(i));
        if (auto* line = qobject_cast<QLineEdit*>(w); line && line->isModified())
            texts[size_t(i)] = line->text();
        else if (auto* text = qobject_cast<QPlainTextEdit*>(w); text && text->document()->isModified())
            texts[size_t(i)] = LineBreaks::forStorage(text->toPlainText());
    }
    return texts;
}

QString CDlgGruppe1::fieldText(GroupTexts::Field f) const
{
    QWidget* w = field(f);
    if (auto* line = qobject_cast<QLineEdit*>(w))
        return line->text();
    // Anything that is not a line edit is taken to be a multi-line edit, so f must be one of the
    // four fields. The text is returned with the editor's line breaks, unlike in changes().
    return static_cast<QPlainTextEdit*>(w)->toPlainText();
}

void CDlgGruppe1::setFieldText(GroupTexts::Field f, const QString& text)
{
    QWidget* w = field(f);
    if (auto* line = qobject_cast<QLineEdit*>(w)) {
        line->setText(text);
        // Has to follow setText(), which resets the flag; the other way round changes() would
        // leave the field out.
        line->setModified(true);
    } else if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) {
        edit->setPlainText(LineBreaks::forEditor(text));
        edit->document()->setModified(true);
    }
}

bool CDlgGruppe1::isLightRed(GroupTexts::Field f) const
{
    return field(f)->palette().color(QPalette::Base) == lightRed();
}

void CDlgGruppe1::pickDate()
{
    // The field's rectangle in screen coordinates tells the calendar where the date field is.
    // Cancelling leaves both the text and its modified flag as they were.
    const QRect anchor(m_date->mapToGlobal(QPoint(0, 0)), m_date->size());
    CDlgKalender calendar(m_date->text(), anchor, this);
    if (Prompt::exec(calendar) == QDialog::Accepted)
        setFieldText(GroupTexts::Date, calendar.dateText());
}

// Only FocusIn is noted, so when the focus moves from "Orte" to a radio button, "Orte" stays the
// remembered field. The event is passed on to the base class, and the field still handles it.
bool CDlgGruppe1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        for (int f = 0; f < GroupTexts::kFields; ++f) {
            if (watched == field(GroupTexts::Field(f)))
                m_lastFocused = f;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zelkora
