/*
 * Runs the thumbnail maker over a list of files on a worker thread and shows the progress in a
 * modeless dialog. The constructor copies the paths, start() creates the worker, and the worker
 * posts two calls per file back to the dialog's thread: fileStarted() before the reading and
 * store() after it. Cancelling sets an atomic flag that is checked between files. When the thread
 * has finished, the dialog closes itself.
 */
#include "CDlgMakeThumbnail.h"

#include "model/Broadcaster.h"
#include "model/CListData.h"
#include "model/CZelkoraDoc.h"
#include "thumbnails/ThumbnailMaker.h"
#include "widgets/ProgressLines.h"
#include "widgets/Prompt.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace zelkora {

CDlgMakeThumbnail::CDlgMakeThumbnail(CVlcLibrary& library, CZelkoraDoc& doc, Broadcaster* broadcaster,
                                     std::vector<CListData*> entries, const Options& options, QWidget* parent)
    : QDialog(parent), m_library(library), m_doc(doc), m_broadcaster(broadcaster), m_entries(std::move(entries)),
      m_options(options), m_picture(new QWidget(this)), m_counter(new QLabel(this)), m_lines(new ProgressLines(this))
{
    setWindowTitle(QStringLiteral("Fortschrittsanzeige - Miniaturbilder bilden"));
    setModal(false);
    // The files play into this little area while their picture is taken.
    m_picture->setAttribute(Qt::WA_NativeWindow);
    // The area has a minimum size, the pictures do not: with 60 x 34 chosen the area is 80 x 45,
    // while the maker still gets 60 x 34.
    m_picture->setFixedSize(m_options.size.expandedTo(QSize(80, 45)));
    m_picture->setAutoFillBackground(true);
    QPalette black = m_picture->palette();
    black.setColor(QPalette::Window, Qt::black);
    m_picture->setPalette(black);
    // m_paths runs parallel to m_entries, so one index serves both. The worker reads the paths and
    // never an entry, which may be deleted during the run.
    for (CListData* e : m_entries)
        m_paths.push_back(e->fullPath());
    auto* buttons = new QDialogButtonBox(this);
    connect(buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole), &QPushButton::clicked, this,
            &CDlgMakeThumbnail::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_picture, 0, Qt::AlignHCenter);
    layout->addWidget(m_counter);
    layout->addWidget(m_lines);
    layout->addWidget(buttons);
    m_lines->setProgress(0, int(m_entries.size()));
}

CDlgMakeThumbnail::~CDlgMakeThumbnail()
{
    if (m_worker) {
        // The window goes (the program ends): the file in progress is the last one.
        m_cancel = 1;
        // The worker uses members of this dialog, so they must not go before it has ended.
        m_worker->wait();
    }
}

void CDlgMakeThumbnail::start()
{
    if (m_worker || m_entries.empty())
        return;
    // winId() is a widget call and has to be made here, before the worker starts. 0 stands for no
    // window.
    const uint32_t window = m_options.noDisplay ? 0 : uint32_t(m_picture->winId());
    m_worker = QThread::create([this, window] {
        ThumbnailMaker::Options options;
        options.size = m_options.size;
        options.noDisplay = m_options.noDisplay;
        options.noSound = m_options.noSound;
        options.window = window;
        for (size_t i = 0; i < m_paths.size() && !m_cancel; ++i) {
            QMetaObject::invokeMethod(this, [this, i] { fileStarted(int(i)); }, Qt::QueuedConnection);
            const QByteArray jpeg = ThumbnailMaker::make(m_library, m_paths[i], options);
            QMetaObject::invokeMethod(this, [this, i, jpeg] { store(int(i), jpeg); }, Qt::QueuedConnection);
        }
    });
    // Events for one receiver arrive in the order they were posted, so the last store() has run
    // before this. m_worker must be null before close(), because closing a visible dialog calls
    // reject(), which would otherwise ask about cancelling.
    connect(m_worker, &QThread::finished, this, [this] {
        m_worker->deleteLater();
        m_worker = nullptr;
        Q_EMIT finished();
        close();
    });
    m_worker->start();
}

void CDlgMakeThumbnail::fileStarted(int index)
{
    const int count = int(m_entries.size());
    m_counter->setText(QStringLiteral("%1 von %2").arg(index + 1).arg(count));
    m_lines->setProgress(index + 1, count);
    m_lines->setDescription(QDir::toNativeSeparators(m_paths[size_t(index)]));
    Q_EMIT fileBegun(index);
}

void CDlgMakeThumbnail::store(int index, const QByteArray& jpeg)
{
    CListData* entry = m_entries[size_t(index)];
    // Only into an entry that is still in the project and still names that file: rows removed
    // or a project closed during the run are passed over.
    const auto& all = m_doc.allEntries;
    // Compares addresses without touching the entry, which may be deleted already. The condition
    // below must keep this order: fullPath() is called only once the entry is known to exist, and
    // the path comparison then rejects a different entry living at the same address.
    const bool present = std::any_of(all.begin(), all.end(), [entry](const auto& e) { return e.get() == entry; });
    if (!jpeg.isEmpty() && present && entry->fullPath() == m_paths[size_t(index)]) {
        entry->setThumbnail(jpeg);
        m_doc.setModifiedFlag(true);
        ++m_stored;
        if (m_broadcaster)
            m_broadcaster->broadcast(Msg::ZELKORA_THUMBNAIL_CREATED);
    }
    Q_EMIT fileDone(index);
}

QString CDlgMakeThumbnail::counterText() const { return m_counter->text(); }

void CDlgMakeThumbnail::reject()
{
    // Without a worker there is nothing to cancel, so the dialog closes at once.
    if (!m_worker) {
        QDialog::reject();
        return;
    }
    if (Prompt::question(this, QStringLiteral("Soll das Bilden der Miniaturbilder (Thumbnails) abgebrochen werden ?\n"),
                         QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes)
        m_cancel = 1; // the file being read is finished, then the dialog closes
}

} // namespace zelkora
