/*
 * Runs a metadata read on a worker thread behind a modal progress dialog. The first show queues
 * the start, the worker posts each reported file back to the dialog's thread, and the end of the
 * thread leads to accept or reject. Cancelling sets an atomic flag whose address the run was
 * given, so the dialog stays open until the worker has returned. The worker writes the outcome, so
 * it is to be read once the dialog has closed.
 */
#include "CDlgProgressMetadaten.h"

#include "widgets/ProgressLines.h"
#include "widgets/Prompt.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace zelkora {

CDlgProgressMetadaten::CDlgProgressMetadaten(QString exiftool, MetadataParser::Mode mode,
                                             std::vector<MetadataParser::File> files, int jobs, QWidget* parent)
    : QDialog(parent), m_exiftool(std::move(exiftool)), m_mode(mode), m_files(std::move(files)), m_jobs(jobs),
      m_lines(new ProgressLines(this))
{
    setWindowTitle(QStringLiteral("Fortschrittsanzeige"));
    setModal(true);
    setMinimumWidth(480);
    m_lines->setAction(mode == MetadataParser::CameraData ? QStringLiteral("Kameradaten aktualisieren")
                                                          : QStringLiteral("Geodaten aktualisieren"));
    m_lines->setProgress(0, int(m_files.size()));
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* cancelButton = buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    connect(cancelButton, &QPushButton::clicked, this, &CDlgProgressMetadaten::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lines);
    layout->addWidget(buttons);
}

CDlgProgressMetadaten::~CDlgProgressMetadaten()
{
    // finished() clears m_worker, so a pointer here means the thread was not wrapped up yet. Its
    // lambda works on members of this dialog, which must outlive it.
    if (m_worker) {
        // Closed while ExifTool still runs (the program ends): stop it and wait for the thread.
        m_cancel = 1;
        m_worker->wait();
    }
}

void CDlgProgressMetadaten::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The run starts once the dialog has been painted, so that the user sees it first.
    if (!m_started) {
        m_started = true;
        QTimer::singleShot(0, this, &CDlgProgressMetadaten::start);
    }
}

void CDlgProgressMetadaten::start()
{
    // An empty list is accepted at once, with a default outcome and without a thread.
    if (m_files.empty()) {
        accept();
        return;
    }
    m_busy = true;
    m_worker = QThread::create([this] {
        m_outcome = MetadataRun::run(m_exiftool, m_mode, m_files, m_jobs, &m_cancel,
                                     [this](const QString& name, int index) {
                                         // The callback runs on the worker, but widgets belong to
                                         // the GUI thread, so copies of name and index are queued
                                         // there.
                                         QMetaObject::invokeMethod(this, [this, name, index] { fileReported(name, index); },
                                                                   Qt::QueuedConnection);
                                     });
    });
    connect(m_worker, &QThread::finished, this, &CDlgProgressMetadaten::finished);
    m_worker->start();
}

void CDlgProgressMetadaten::fileReported(const QString& name, int index)
{
    m_lines->setDescription(name);
    m_lines->setProgress(index, int(m_files.size()));
}

void CDlgProgressMetadaten::finished()
{
    m_worker->deleteLater();
    m_worker = nullptr;
    m_busy = false;
    m_lines->setAction(m_mode == MetadataParser::CameraData ? QStringLiteral("Kameradaten verarbeiten")
                                                            : QStringLiteral("Geodaten verarbeiten"));
    // The bar is filled after a cancelled run too.
    m_lines->setProgress(int(m_files.size()), int(m_files.size()));
    if (m_cancel)
        QDialog::reject();
    else
        accept();
}

void CDlgProgressMetadaten::reject()
{
    // Escape and the window's close button also end up here. While the worker runs, a yes just
    // raises the flag, and finished() closes the dialog through QDialog::reject().
    if (!m_busy) {
        QDialog::reject();
        return;
    }
    if (Prompt::question(this, QStringLiteral("Soll das Bilden der Metadaten abgebrochen werden ?"),
                         QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes)
        m_cancel = 1; // ExifTool stops at the next file; the dialog closes when the thread has ended
}

QString CDlgProgressMetadaten::actionLineText() const { return m_lines->actionText(); }
QString CDlgProgressMetadaten::descriptionLineText() const { return m_lines->descriptionText(); }

} // namespace zelkora
