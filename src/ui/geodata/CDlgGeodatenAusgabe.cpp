/*
 * Lets the user choose folder, colour and name suffix, then writes the GPX files of the given
 * entries on a worker thread. start checks the folder, stores the choices, and hands a GpxJob to a
 * new JobThread. The thread's signals drive the progress bar, counter and file name, and its
 * finished signal enables the button again and reports the outcome. m_run stays set after a run,
 * so whether one is active is asked of the thread itself. Closing the dialog cancels a run and
 * waits for it to stop.
 */
#include "CDlgGeodatenAusgabe.h"

#include "model/GermanNumbers.h"
#include "widgets/PlainText.h"

#include "geodata/GpxJob.h"
#include "geodata/GpxWriter.h"
#include "jobs/JobThread.h"
#include "widgets/Prompt.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zelkora {

// Keeps a reference to the settings and plain pointers to the entries, so both must outlive the
// dialog.
CDlgGeodatenAusgabe::CDlgGeodatenAusgabe(SettingsStore& settings, std::vector<CListData*> entries, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_entries(std::move(entries)), m_folder(new QLineEdit(this)),
      m_colour(new QComboBox(this)), m_suffix(new QLineEdit(this)), m_output(new QLabel(this)),
      m_progress(new QProgressBar(this)), m_counter(new QLabel(this)), m_start(new QPushButton(QStringLiteral("Start"), this))
{
    setObjectName(QStringLiteral("dialogGpx"));
    setWindowTitle(QStringLiteral("GPX-Dateien schreiben"));
    setSizeGripEnabled(true);
    auto* explanation = new QLabel(
        QStringLiteral("Von allen markierten Zeilen werden, falls vorhanden, die Geodaten als GPX-Dateien in das "
                       "angegebene Ausgabeverzeichnis geschrieben.\n"
                       "Der GPX-Dateiname entspricht dem Videodateinamen (bis auf die Dateierweiterung *.gpx und dem "
                       "Zusatz-Ausgabedateiname).\n"
                       "ACHTUNG: Bereits vorhandene Dateien werden überschrieben !!\n\n"
                       "So wird der Ausgabedateiname gebildet:\nEingabedatei = 00125.mts, Zusatz-Ausgabedateiname = abc "
                       "--> Ausgabedatei = 00125_abc.gpx.\n"),
        this);
    explanation->setWordWrap(true);

    // The position in the box is what gets stored as the colour, so the items must stay in the
    // order of GpxWriter::colours().
    for (const GpxWriter::Colour& c : GpxWriter::colours()) {
        QPixmap swatch(24, 14);
        swatch.fill(c.swatch);
        m_colour->addItem(QIcon(swatch), QString::fromUtf8(c.german));
    }
    m_colour->setMaxVisibleItems(int(GpxWriter::colours().size()));
    const GpxWriter::Settings stored = GpxWriter::readSettings(settings);
    m_folder->setText(stored.folder);
    m_suffix->setText(stored.suffix);
    // A stored number outside the list, such as -1 or one past the last colour, falls back to the
    // default instead of leaving the box without a selection.
    m_colour->setCurrentIndex(stored.colour >= 0 && stored.colour < m_colour->count() ? stored.colour
                                                                                      : GpxWriter::kDefaultColour);
    auto* browseButton = new QToolButton(this);
    browseButton->setText(QStringLiteral("..."));
    browseButton->setToolTip(QStringLiteral("Ausgabeverzeichnis auswählen"));
    connect(browseButton, &QToolButton::clicked, this, &CDlgGeodatenAusgabe::browse);
    m_output->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The label will show file paths, and a QLabel left to itself guesses from the characters
    // whether a text is markup.
    PlainText::makePlain(m_output);
    m_progress->setTextVisible(false);

    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(m_folder, 1);
    folderRow->addWidget(browseButton);
    auto* form = new QFormLayout;
    form->setRowWrapPolicy(QFormLayout::WrapAllRows);
    form->addRow(QStringLiteral("Ausgabeverzeichnis (wird angelegt, wenn noch nicht vorhanden)"), folderRow);
    form->addRow(QStringLiteral("Linienfarbe"), m_colour);
    form->addRow(QStringLiteral("Zusatz-Ausgabedateiname"), m_suffix);
    auto* progressRow = new QHBoxLayout;
    progressRow->addWidget(m_progress, 1);
    progressRow->addWidget(m_counter);
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    m_start->setDefault(true);
    connect(m_start, &QPushButton::clicked, this, &CDlgGeodatenAusgabe::start);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_start);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addLayout(form);
    layout->addWidget(m_output);
    layout->addLayout(progressRow);
    layout->addLayout(buttons);
    resize(600, 420);
}

QString CDlgGeodatenAusgabe::counterText() const { return m_counter->text(); }

void CDlgGeodatenAusgabe::browse()
{
    QFileDialog chooser(this, QStringLiteral("Ausgabeverzeichnis"), m_folder->text());
    chooser.setFileMode(QFileDialog::Directory);
    chooser.setOption(QFileDialog::ShowDirsOnly);
    if (Prompt::exec(chooser) == QDialog::Accepted && !chooser.selectedFiles().isEmpty())
        m_folder->setText(chooser.selectedFiles().front());
}

// Each press begins with cleared displays, so nothing from an earlier run is left if the folder is
// refused.
void CDlgGeodatenAusgabe::start()
{
    m_counter->clear();
    m_progress->setValue(0);
    m_output->clear();
    const QString folder = m_folder->text();
    // An empty string means the folder can be used; otherwise it is the message for the user, and
    // neither the settings nor the button have been touched yet.
    const QString problem = GpxWriter::prepareFolder(folder);
    if (!problem.isEmpty()) {
        Prompt::warn(this, problem);
        return;
    }
    // Stays off until finished arrives, so that a second click cannot replace m_run while its
    // thread is working.
    m_start->setEnabled(false);
    // Starts from the stored settings, so that fields this dialog does not offer are written back
    // unchanged.
    GpxWriter::Settings chosen = GpxWriter::readSettings(m_settings);
    chosen.folder = folder;
    chosen.suffix = m_suffix->text();
    chosen.colour = m_colour->currentIndex();
    GpxWriter::writeSettings(m_settings, chosen);
    // A range from 0 to 0 would turn the bar into Qt's endless busy display, hence at least 1 for
    // an empty list.
    m_progress->setRange(0, std::max(int(m_entries.size()), 1));
    auto job = std::make_shared<GpxJob>(m_entries, folder, chosen, QDateTime::currentDateTime());
    // This destroys the JobThread of the previous run, and its connections go with it.
    m_run = std::make_unique<JobThread>(job);
    JobThread* run = m_run.get();
    // Reads the state at the time of display rather than from the signal, so a late call shows the
    // newest count. It holds the thread's plain pointer, which is valid because the connections
    // end with that same thread object.
    const auto show = [this, run] {
        const JobThread::Progress p = run->progress();
        m_progress->setValue(p.done);
        m_counter->setText(QStringLiteral("%1 von %2").arg(GermanNumbers::whole(p.done), GermanNumbers::whole(p.total)));
        if (!p.current.isEmpty())
            m_output->setText(QDir::toNativeSeparators(p.current));
    };
    // With the dialog as receiver, Qt delivers a signal sent from another thread in the dialog's
    // own thread, where widgets may be changed.
    connect(run, &JobThread::progressed, this, show);
    const int entries = int(m_entries.size());
    // The handler shares ownership of the job, so the outcome can still be read here after the
    // work is done.
    connect(run, &JobThread::finished, this, [this, show, job, entries](bool cancelled) {
        // Brings bar and counter to their final state before the summary replaces the file name.
        show();
        m_start->setEnabled(true);
        const GpxWriter::Outcome& outcome = job->outcome();
        // What the run made, said where the files were named while it went.
        if (!cancelled)
            m_output->setText(GpxWriter::writtenText(outcome, entries));
        if (!outcome.failed.isEmpty())
            Prompt::warn(this, GpxWriter::failureText(outcome));
    });
    // Started only after both connections are made, so no signal is missed.
    run->start();
}

// Defined here because unique_ptr needs the complete JobThread to delete it, and the header only
// declares that class.
CDlgGeodatenAusgabe::~CDlgGeodatenAusgabe() = default;

QString CDlgGeodatenAusgabe::outputText() const { return m_output->text(); }

// m_run is null until the first start.
bool CDlgGeodatenAusgabe::isWriting() const { return m_run && m_run->isRunning(); }

void CDlgGeodatenAusgabe::waitForRun()
{
    if (m_run)
        m_run->wait();
}

// Reached by the cancel button, by Escape and by closing the window, as QDialog sends all of them
// here. The wait blocks the interface until the worker has stopped, so that no run goes on behind
// a closed dialog.
void CDlgGeodatenAusgabe::reject()
{
    if (isWriting()) {
        m_run->cancel();
        m_run->wait();
    }
    QDialog::reject();
}

} // namespace zelkora
