/*
 * Shows one page of search criteria and copies them between its widgets and a SearchCriteria.
 * load() and take() mirror each other and must cover the same fields; take() writes just this
 * page's fields, so another page can fill the rest of the same object. The page does not search by
 * itself: Return in one of its line edits emits searchRequested(), and the owner decides what
 * follows. Dates stay plain text throughout.
 */
#include "CDlgSuchen1.h"

#include "widgets/CDlgKalender.h"
#include "search/SearchCriteria.h"
#include "widgets/Prompt.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zelkora {

namespace {

const QString kNote = QStringLiteral(" Mehrere Suchbegriffe in einem Textfeld durch Semikolon (;) [entspricht ODER] oder "
                                     "durch Plus (+) [entspricht UND] trennen.\n");

} // namespace

CDlgSuchen1::CDlgSuchen1(QWidget* parent)
    : QWidget(parent), m_description(new QLineEdit(this)), m_persons(new QLineEdit(this)), m_places(new QLineEdit(this)),
      m_scenes(new QLineEdit(this)), m_and(new QRadioButton(QStringLiteral("UND"), this)),
      m_or(new QRadioButton(QStringLiteral("ODER"), this)), m_from(new QLineEdit(this)), m_to(new QLineEdit(this))
{
    setObjectName(QStringLiteral("dialog400"));
    auto* note = new QLabel(kNote, this);
    note->setWordWrap(true);

    auto* copy = new QToolButton(this);
    copy->setText(QStringLiteral("C"));
    copy->setToolTip(QStringLiteral("Der Inhalt des Beschreibungsfeldes wird in alle anderen Textfelder kopiert."));
    connect(copy, &QToolButton::clicked, this, &CDlgSuchen1::copyDescription);
    auto* descriptionRow = new QHBoxLayout;
    descriptionRow->addWidget(m_description, 1);
    descriptionRow->addWidget(copy);

    auto* texts = new QGroupBox(QStringLiteral("Textfelder (können mit UND oder ODER verknüpft werden)"), this);
    auto* form = new QFormLayout(texts);
    form->addRow(QStringLiteral("Beschreibung"), descriptionRow);
    form->addRow(QStringLiteral("Personen"), m_persons);
    form->addRow(QStringLiteral("Orte"), m_places);
    form->addRow(QStringLiteral("Szenen-Beschreibung"), m_scenes);
    auto* link = new QGroupBox(QStringLiteral("Verknüpfung der Suchbegriffe"), texts);
    auto* linkRow = new QHBoxLayout(link);
    m_and->setToolTip(QStringLiteral("Alle Textfelder werden untereinander mit UND verknüpft."));
    m_or->setToolTip(QStringLiteral("Alle Textfelder werden untereinander mit ODER verknüpft."));
    // Both buttons end up in the same group box, so checking one unchecks the other. load() and
    // copyDescription() depend on this and set only one of them.
    linkRow->addWidget(m_and);
    linkRow->addWidget(m_or);
    form->addRow(link);

    auto* origin = new QGroupBox(QStringLiteral("Herkunft"), this);
    auto* originColumn = new QVBoxLayout(origin);
    // Caption and tooltip per origin. The position is the index into m_origins and into
    // SearchCriteria::origins, so reordering the rows would give existing flags another meaning.
    // The number 4 is repeated in the loops and in the array in the header, and these must change
    // together.
    const std::pair<const char*, const char*> origins[] = {
        {"unbekannt", "Die Herkunft des Filmes ist nicht bekannt."},
        {"eigener Film", "Es ist ein eigener Film."},
        {"aus dem Internet", "Der Film wurde aus dem Internet geladen."},
        {"gekaufter Film", "Der Film wurde gekauft."},
    };
    for (int i = 0; i < 4; ++i) {
        m_origins[i] = new QCheckBox(QString::fromUtf8(origins[i].first), origin);
        m_origins[i]->setToolTip(QString::fromUtf8(origins[i].second));
        originColumn->addWidget(m_origins[i]);
    }

    auto* dates = new QGroupBox(QStringLiteral("Datum"), this);
    auto* dateGrid = new QGridLayout(dates);
    m_from->setToolTip(QStringLiteral("Datum von (Format: dd.mm.jjjj).\nDie Uhrzeit wird vom Programm auf 00:00:00 gesetzt"));
    m_to->setToolTip(QStringLiteral("Datum bis (Format:dd.mm.jjjj.\nDie Uhrzeit wird vom Programm auf 23:59:59 gesetzt"));
    int row = 0;
    // The first pass builds the row for m_from, the second the row for m_to; the label is chosen
    // by the row number.
    for (QLineEdit* field : {m_from, m_to}) {
        auto* pick = new QToolButton(dates);
        pick->setIcon(QIcon::fromTheme(QStringLiteral("view-calendar")));
        // A tool button shows its text when the icon is null, so the button stays recognisable if
        // the icon theme has no calendar.
        pick->setText(QStringLiteral("..."));
        // The field pointer is captured by value, so each button keeps its own field after the
        // loop variable has moved on.
        connect(pick, &QToolButton::clicked, this, [this, field] { pickDate(field); });
        dateGrid->addWidget(new QLabel(row == 0 ? QStringLiteral("Von Datum") : QStringLiteral("Bis Datum"), dates), row, 0);
        dateGrid->addWidget(field, row, 1);
        dateGrid->addWidget(pick, row, 2);
        ++row;
    }

    // Connects signal to signal: Return is passed on directly, with no slot in between.
    for (QLineEdit* e : {m_description, m_persons, m_places, m_scenes, m_from, m_to})
        connect(e, &QLineEdit::returnPressed, this, &CDlgSuchen1::searchRequested);

    auto* criteria = new QGroupBox(QStringLiteral("Suchkriterien"), this);
    auto* grid = new QGridLayout(criteria);
    grid->addWidget(note, 0, 0, 1, 2);
    // The texts span two grid rows on the left, beside origin (row 1) and dates (row 2) on the
    // right.
    grid->addWidget(texts, 1, 0, 2, 1);
    grid->addWidget(origin, 1, 1);
    grid->addWidget(dates, 2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(criteria);
    // Gives the page a defined state from the start, with one of UND and ODER checked, even before
    // the owner loads anything.
    load(SearchCriteria());
}

// Replaces the whole content of the page. Setting text from code does not emit returnPressed, so
// loading cannot start a search.
void CDlgSuchen1::load(const SearchCriteria& c)
{
    m_description->setText(c.description);
    m_persons->setText(c.persons);
    m_places->setText(c.places);
    m_scenes->setText(c.sceneDescription);
    (c.textAnd ? m_and : m_or)->setChecked(true);
    for (int i = 0; i < 4; ++i)
        m_origins[i]->setChecked(c.origins[size_t(i)]);
    m_from->setText(c.dateFrom);
    m_to->setText(c.dateTo);
}

// Hands over the texts as typed, without trimming or parsing. ODER needs no flag of its own: it is
// textAnd being false.
void CDlgSuchen1::take(SearchCriteria& c) const
{
    c.description = m_description->text();
    c.persons = m_persons->text();
    c.places = m_places->text();
    c.sceneDescription = m_scenes->text();
    c.textAnd = m_and->isChecked();
    for (int i = 0; i < 4; ++i)
        c.origins[size_t(i)] = m_origins[i]->isChecked();
    c.dateFrom = m_from->text();
    c.dateTo = m_to->text();
}

void CDlgSuchen1::copyDescription()
{
    for (QLineEdit* e : {m_persons, m_places, m_scenes})
        e->setText(m_description->text());
    // The same term now stands in four fields. With UND, "Hafen" would have to occur in the
    // description, persons, places and scenes of one entry; with ODER a single one of them is
    // enough. An empty description empties the other three fields.
    m_or->setChecked(true);
}

void CDlgSuchen1::pickDate(QLineEdit* field)
{
    // The field's rectangle in screen coordinates, because the calendar is a window of its own and
    // cannot use positions relative to this page. A field at screen position (300, 200) sized 120
    // x 24 gives exactly that rectangle.
    const QRect anchor(field->mapToGlobal(QPoint(0, 0)), field->size());
    CDlgKalender dlg(field->text(), anchor, this);
    // Cancelling leaves the typed text as it was.
    if (Prompt::exec(dlg) == QDialog::Accepted)
        field->setText(dlg.dateText());
}

} // namespace zelkora
