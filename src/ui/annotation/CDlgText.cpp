#include "CDlgText.h"

#include "annotation/LineBreaks.h"
#include "widgets/DateTimeTyping.h"

#include "model/CZelkoraDoc.h"
#include "widgets/Prompt.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTimeEdit>

namespace zelkora {

namespace {

// The pickers' lowest date stands for "no date" and shows as an empty field, so that visiting an
// entry without a date never gives it one.
const QDate kNoDate(1752, 9, 14);

} // namespace

CDlgText::CDlgText(const Context& context, QWidget* parent)
    : CBasisDlgText(context, parent), m_description(new QLineEdit(this)), m_persons(new QPlainTextEdit(this)),
      m_places(new QPlainTextEdit(this)), m_date(new QDateEdit(this)), m_time(new QTimeEdit(this))
{
    setObjectName(QStringLiteral("dialog385"));
    m_description->setToolTip(QStringLiteral("Beschreibung des Filmes"));
    m_persons->setToolTip(QStringLiteral("Personen, die in diesem Film vorkommen"));
    m_places->setToolTip(QStringLiteral("Orte, die in diesem Film vorkommen"));
    m_date->setToolTip(QStringLiteral("Dieses Feld wird mit dem Datei-Änderungsdatum vorbelegt."));
    m_time->setToolTip(QStringLiteral("Dieses Feld wird mit der Datei-Änderungsuhrzeit vorbelegt."));
    m_persons->setTabChangesFocus(true);
    m_places->setTabChangesFocus(true);
    // Two lines each at the least, so that the pane can leave the list most of the window.
    for (QPlainTextEdit* edit : {m_persons, m_places})
        edit->setMinimumHeight(edit->fontMetrics().lineSpacing() * 2 + 12);
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_date->setMinimumDate(kNoDate);
    m_date->setSpecialValueText(QStringLiteral(" "));
    m_time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    m_date->setDate(kNoDate);
    DateTimeTyping::install(m_date);
    DateTimeTyping::install(m_time);

    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(m_date);
    dateRow->addWidget(m_time);
    dateRow->addStretch(1);
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Beschreibung"), m_description);
    form->addRow(QStringLiteral("Personen"), m_persons);
    form->addRow(QStringLiteral("Orte"), m_places);
    form->addRow(QStringLiteral("Datum"), dateRow);
    m_controls = {m_description, m_persons, m_places, m_date, m_time};

    connect(m_date, &QDateEdit::dateChanged, this, &CDlgText::pickerChanged);
    // Typing marks the project modified at once (the title shows " (*)").
    connect(m_description, &QLineEdit::textEdited, this, &CDlgText::checkModified);
    for (QPlainTextEdit* edit : {m_persons, m_places}) {
        connect(edit->document(), &QTextDocument::modificationChanged, this, [this](bool changed) {
            if (changed && !m_loading)
                checkModified();
        });
    }
    connect(m_time, &QTimeEdit::timeChanged, this, &CDlgText::pickerChanged);
    listeToDlg(nullptr);
}

OleDate CDlgText::pickedDate() const
{
    if (m_date->date() == kNoDate)
        return {0.0, OleDate::Null};
    return OleDate::parse(m_date->date().toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char(' ')
                          + m_time->time().toString(QStringLiteral("HH:mm:ss")));
}

bool CDlgText::dlgToListe(CListData* entry)
{
    if (!entry)
        return true;
    // Only what the user changed is written: a field merely shown keeps its stored form (a
    // date keeps the fraction of a second the pickers cannot show).
    if (m_description->text() != m_shown[0])
        entry->description = m_description->text();
    if (m_persons->toPlainText() != m_shown[1])
        entry->persons = LineBreaks::forStorage(m_persons->toPlainText());
    if (m_places->toPlainText() != m_shown[2])
        entry->places = LineBreaks::forStorage(m_places->toPlainText());
    const OleDate date = pickedDate();
    if (date.status == OleDate::Null || date == m_shownDate)
        return true; // the pickers show no date, or the one shown: the entry keeps its own
    if (date.status != OleDate::Valid) {
        Prompt::warn(this, QStringLiteral("Das eingegebene Datum ist falsch.\nDas richtige Format ist dd.mm.jjjj"));
        m_date->setFocus();
        return false;
    }
    entry->date = date;
    return true;
}

void CDlgText::listeToDlg(CListData* entry)
{
    m_loading = true;
    if (entry) {
        setControlsEnabled(true);
        m_description->setText(entry->description);
        m_persons->setPlainText(LineBreaks::forEditor(entry->persons));
        m_places->setPlainText(LineBreaks::forEditor(entry->places));
        const QDateTime dt = entry->date.isShown() ? entry->date.toDateTime() : QDateTime();
        m_date->setDate(dt.isValid() ? dt.date() : kNoDate);
        m_time->setTime(dt.isValid() ? dt.time() : QTime(0, 0));
    } else {
        setControlsEnabled(false);
        m_description->clear();
        m_persons->clear();
        m_places->clear();
        // No row: no date either, not the last row's greyed out.
        m_date->setDate(kNoDate);
        m_time->setTime(QTime(0, 0));
    }
    m_description->setModified(false);
    m_persons->document()->setModified(false);
    m_places->document()->setModified(false);
    m_shown = {m_description->text(), m_persons->toPlainText(), m_places->toPlainText()};
    m_shownDate = pickedDate();
    m_loading = false;
}

void CDlgText::checkModified()
{
    if (!m_context.doc || !currentEntry())
        return;
    if (m_description->isModified()) {
        markModified();
        m_description->setModified(false);
    }
    for (QPlainTextEdit* edit : {m_persons, m_places}) {
        if (edit->document()->isModified()) {
            markModified();
            edit->document()->setModified(false);
        }
    }
}

void CDlgText::pickerChanged()
{
    if (m_loading || !m_context.doc || !currentEntry())
        return;
    const OleDate date = pickedDate();
    if (date.status == OleDate::Null)
        return;
    markModified();
    currentEntry()->date = date;
    if (m_context.entryChanged)
        m_context.entryChanged(currentEntry());
}

} // namespace zelkora
