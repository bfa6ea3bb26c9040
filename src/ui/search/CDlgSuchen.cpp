/*
 * Gathers where to search and what to search for, and stores the criteria when the user confirms.
 * The criteria travel in a SearchCriteria: the constructor reads it from the settings and each
 * page loads its own part, while criteria() lets both pages write into one object and adds the
 * inversion and the link between the pages. search() saves that object and accepts. The scope is
 * not part of it and is read separately through scope(). Progress of a running JobThread can be
 * shown below the pages without blocking the buttons.
 */
#include "CDlgSuchen.h"

#include "jobs/JobThread.h"
#include "model/GermanNumbers.h"
#include "widgets/ProgressLines.h"

#include "CDlgSuchen1.h"
#include "CDlgSuchen2.h"
#include "app/SettingsStore.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zelkora {

CDlgSuchen::CDlgSuchen(SettingsStore& settings, const Counts& counts, const QString& projectTitle, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_entries(counts.entries),
      m_project(new QRadioButton(QStringLiteral("Nur im aktuellen Projekt (Anzahl = %1)").arg(counts.entries), this)),
      m_multi(new QRadioButton(QStringLiteral("Mehrere Projekte verwenden"), this)),
      m_shown(new QRadioButton(QStringLiteral("In allen angezeigten Zeilen (Anzahl = %1)").arg(counts.rows), this)),
      m_marked(new QRadioButton(QStringLiteral("In allen markierten Zeilen (Anzahl = %1)").arg(counts.marked), this)),
      m_title(new QLineEdit(this)), m_invert(new QCheckBox(QStringLiteral("Suchergebnis umdrehen"), this)),
      m_pagesAnd(new QRadioButton(QStringLiteral("UND"), this)), m_pagesOr(new QRadioButton(QStringLiteral("ODER"), this)),
      m_tabs(new QTabWidget(this)), m_general(new CDlgSuchen1(m_tabs)), m_further(new CDlgSuchen2(m_tabs))
{
    setObjectName(QStringLiteral("dialog411"));
    setWindowTitle(QStringLiteral("Suchen"));
    setSizeGripEnabled(true);

    auto* chooseProjects = new QPushButton(QStringLiteral("Auswahl der Projekte ..."), this);
    m_multi->setEnabled(false);
    chooseProjects->setEnabled(false);
    m_project->setChecked(true);
    // With 0 rows neither row scope can be chosen; with 12 rows and none marked, only the marked
    // scope is disabled. The project scope checked above stays selectable in each case.
    if (counts.rows == 0) {
        m_shown->setEnabled(false);
        m_marked->setEnabled(false);
    } else if (counts.marked == 0) {
        m_marked->setEnabled(false);
    }
    QString title = projectTitle;
    title.remove(QStringLiteral(" (*)"));
    m_title->setText(title);
    m_title->setReadOnly(true);

    auto* where = new QGroupBox(QStringLiteral("In welchen Projekten / Zeilen soll gesucht werden ?"), this);
    // The radio buttons were created with the dialog as parent. Adding them to the layout of a
    // group box moves them into that box, and Qt makes radio buttons exclusive per parent. This
    // separates the scope choice from UND/ODER; without it, checking m_pagesAnd would uncheck
    // m_project.
    auto* whereGrid = new QGridLayout(where);
    whereGrid->addWidget(m_project, 0, 0);
    whereGrid->addWidget(m_title, 0, 1);
    whereGrid->addWidget(m_multi, 1, 0);
    whereGrid->addWidget(chooseProjects, 1, 1);
    whereGrid->addWidget(m_shown, 2, 0);
    whereGrid->addWidget(m_marked, 3, 0);

    auto* searchButton = new QPushButton(QStringLiteral("Suchen"), this);
    searchButton->setDefault(true);
    searchButton->setToolTip(QStringLiteral("Die Suchen nach den geforderten Videos beginnt und das Ergebnis wird in einer Liste angezeigt."));
    m_invert->setToolTip(QStringLiteral("Das Suchergebnis wird umgedreht."));
    auto* resetButton = new QPushButton(QStringLiteral("Rücksetzen"), this);
    resetButton->setToolTip(QStringLiteral("Alle Felder werden auf den Anfangszustand zurückgesetzt."));
    m_pagesAnd->setToolTip(QStringLiteral("Alle Seiten werden untereinander mit UND verknüpft."));
    m_pagesOr->setToolTip(QStringLiteral("Alle Seiten werden untereinander mit ODER verknüpft."));
    auto* pages = new QGroupBox(QStringLiteral("Verknüpfung der Seiten"), this);
    auto* pagesRow = new QHBoxLayout(pages);
    pagesRow->addWidget(m_pagesAnd);
    pagesRow->addWidget(m_pagesOr);
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), this);

    auto* side = new QVBoxLayout;
    side->addWidget(searchButton);
    side->addWidget(m_invert);
    side->addWidget(resetButton);
    side->addWidget(pages);
    side->addStretch(1);
    side->addWidget(cancel);
    auto* top = new QHBoxLayout;
    top->addWidget(where, 1);
    top->addLayout(side);

    m_tabs->addTab(m_general, QStringLiteral("Allgemein"));
    m_tabs->addTab(m_further, QStringLiteral("Weitere Suchfelder"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_tabs, 1);

    connect(searchButton, &QPushButton::clicked, this, &CDlgSuchen::search);
    connect(resetButton, &QPushButton::clicked, this, &CDlgSuchen::reset);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_general, &CDlgSuchen1::searchRequested, this, &CDlgSuchen::search);
    connect(m_further, &CDlgSuchen2::searchRequested, this, &CDlgSuchen::search);

    // Must come after the radio buttons have moved into their group boxes, since it checks
    // m_pagesAnd. The stored criteria are then laid over the defaults. Checking one button of the
    // UND/ODER pair clears the other, so a single setChecked(true) is enough.
    reset();
    SearchCriteria stored;
    stored.load(m_settings);
    m_general->load(stored);
    m_further->load(stored);
    m_invert->setChecked(stored.invert);
    (stored.pagesAnd ? m_pagesAnd : m_pagesOr)->setChecked(true);
    searchButton->setFocus();
}

void CDlgSuchen::followReading(JobThread* reading)
{
    // A null job or a second call changes nothing, so there is at most one progress display and
    // one set of connections.
    if (!reading || m_reading)
        return;
    // The lines of a progress window, under the pages.
    m_reading = new ProgressLines(this);
    layout()->addWidget(m_reading);
    const auto show = [this, reading] {
        const JobThread::Progress p = reading->progress();
        // Before the reading first reports, the count is the one the dialog was made with.
        const int total = p.total > 0 ? p.total : m_entries;
        m_reading->setAction(QStringLiteral("Das Projekt wird gelesen: %1 von %2 Einträgen")
                                 .arg(GermanNumbers::whole(p.done), GermanNumbers::whole(total)));
        m_reading->setDescription(QDir::toNativeSeparators(p.current));
        m_reading->setProgress(p.done, total);
    };
    // The dialog is the context object of both connections, so they end with the dialog as well as
    // with the job. The lambdas therefore do not run on a destroyed m_reading or reading.
    connect(reading, &JobThread::progressed, this, show);
    connect(reading, &JobThread::finished, this, [this](bool cancelled) {
        m_reading->setAction(cancelled ? QStringLiteral("Das Öffnen wurde abgebrochen.")
                                       : QStringLiteral("Das Projekt ist gelesen."));
    });
    // Fills the display at once instead of leaving it blank until the first progressed signal.
    // With 500 entries counted and no total reported yet, the bar starts against 500.
    show();
}

// Empty until followReading() has created the display.
QString CDlgSuchen::readingText() const { return m_reading ? m_reading->actionText() : QString(); }

// The counterpart of scope(): a scope other than the two named cases leads to the button for the
// marked rows.
QRadioButton* CDlgSuchen::scopeRadio(SearchMatcher::Scope scope) const
{
    switch (scope) {
    case SearchMatcher::Scope::AllEntries: return m_project;
    case SearchMatcher::Scope::ShownRows: return m_shown;
    default: return m_marked;
    }
}

// The whole project is the fallback, so the two row scopes are tested first and m_project itself
// is not asked.
SearchMatcher::Scope CDlgSuchen::scope() const
{
    if (m_shown->isChecked())
        return SearchMatcher::Scope::ShownRows;
    if (m_marked->isChecked())
        return SearchMatcher::Scope::MarkedRows;
    return SearchMatcher::Scope::AllEntries;
}

SearchCriteria CDlgSuchen::criteria() const
{
    // Starts from the defaults, so a field that neither page nor the lines below write keeps its
    // default value.
    SearchCriteria c;
    m_general->take(c);
    m_further->take(c);
    c.invert = m_invert->isChecked();
    c.pagesAnd = m_pagesAnd->isChecked();
    return c;
}

// Works by loading a default SearchCriteria into both pages, the same path the stored values take.
// The settings are not touched: the stored criteria remain until search() is called.
void CDlgSuchen::reset()
{
    m_invert->setChecked(false);
    m_pagesAnd->setChecked(true);
    m_general->load(SearchCriteria());
    m_further->load(SearchCriteria());
}

void CDlgSuchen::search()
{
    // Saved before accept(), so code that reacts to the dialog closing already finds the new
    // criteria in the settings. Cancelling goes through reject() and saves nothing.
    criteria().save(m_settings);
    accept();
}

// Answers the dialog without showing it: accept() inside search() sets the result, which is
// returned as exec() would have done. reset() leaves the scope alone, so "every entry" relies on
// m_project still being checked from the constructor. Because search() saves, the default criteria
// replace the ones stored before.
int CDlgSuchen::searchEverything(QDialog& dialog)
{
    auto* search = qobject_cast<CDlgSuchen*>(&dialog);
    if (!search)
        return dialog.exec();
    search->reset();
    search->search();
    return search->result();
}

} // namespace zelkora
