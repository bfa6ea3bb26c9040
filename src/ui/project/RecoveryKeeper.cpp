#include "RecoveryKeeper.h"

#include "app/SettingsStore.h"
#include "model/Broadcaster.h"
#include "model/CZelkoraDoc.h"
#include "persistence/RecoverySnapshot.h"
#include "widgets/Prompt.h"

#include <QThread>
#include <QTimer>

namespace zelkora {

namespace {

constexpr int kSliceMs = 15; // the list stays smooth: a slice is a fraction of a frame's worth
constexpr int kLookMs = 5000; // how often the keeper looks whether a copy is due

} // namespace

RecoveryKeeper::RecoveryKeeper(CZelkoraDoc& doc, Broadcaster& broadcaster, const SettingsStore& settings,
                               QString folder, QObject* parent)
    : QObject(parent), m_doc(doc), m_broadcaster(broadcaster), m_store(std::move(folder)), m_timer(new QTimer(this))
{
    const int minutes = settings.readInt(QStringLiteral("Ini"), QStringLiteral("Wiederherstellung"), 1);
    m_intervalMs = qint64(std::clamp(minutes, 0, 24 * 60)) * 60 * 1000;
    connect(m_timer, &QTimer::timeout, this, &RecoveryKeeper::tick);
    // The first change gets a copy within seconds; later ones wait for the interval.
    if (m_intervalMs > 0) {
        m_timer->setInterval(kLookMs);
        m_timer->start();
    }
}

RecoveryKeeper::~RecoveryKeeper()
{
    // The document may be gone already (the window's members go before its children): only
    // the writer is waited for.
    if (m_writer) {
        m_writer->wait();
        delete m_writer;
    }
}

void RecoveryKeeper::tick()
{
    if (m_snapshot || m_writer || !m_doc.isModified() || (m_lastCopy.isValid() && m_lastCopy.elapsed() < m_intervalMs))
        return;
    // What the panes hold but have not handed over yet belongs in the copy.
    m_broadcaster.broadcast(Msg::ZELKORA_DLG_TO_LISTE);
    if (m_doc.changeCount() == m_copiedChanges && m_store.hasCopy())
        return;
    m_snapshot = std::make_unique<RecoverySnapshot>(m_doc);
    m_lastCopy.start();
    m_snapshotChanges = m_doc.changeCount();
    m_snapshotOrigin = m_origin ? m_origin() : RecoveryStore::Origin{m_doc.pathName(), {}, false};
    slice();
}

void RecoveryKeeper::slice()
{
    if (!m_snapshot)
        return;
    if (m_snapshot->spoiled()) {
        m_snapshot.reset(); // entries came or went: the next tick tries again
        return;
    }
    if (!m_snapshot->step(kSliceMs)) {
        QTimer::singleShot(0, this, &RecoveryKeeper::slice);
        return;
    }
    startWrite();
}

void RecoveryKeeper::startWrite()
{
    std::vector<QByteArray> bytes = m_snapshot->take();
    m_snapshot.reset();
    const RecoveryStore::Origin origin = m_snapshotOrigin;
    const QDateTime time = QDateTime::currentDateTime();
    RecoveryStore* store = &m_store;
    m_writeError = std::make_shared<QString>();
    m_writer = QThread::create([store, bytes = std::move(bytes), origin, time, error = m_writeError] {
        if (!store->write(bytes, origin, time, error.get()) && error->isEmpty())
            *error = QStringLiteral("?");
    });
    const uint64_t generation = ++m_generation;
    connect(m_writer, &QThread::finished, this, [this, generation] {
        if (generation != m_generation)
            return; // finish() has taken care of it
        m_writer->deleteLater();
        m_writer = nullptr;
        writerDone();
    });
    m_writer->start();
}

void RecoveryKeeper::writerDone()
{
    if (m_writeError && !m_writeError->isEmpty()) {
        if (!m_failureTold)
            Q_EMIT copyFailed(QStringLiteral("Die Wiederherstellungskopie kann nicht geschrieben werden: %1")
                                  .arg(QString(*m_writeError).replace(QLatin1Char('\n'), QLatin1Char(' '))));
        m_failureTold = true;
        m_writeError.reset();
        return; // the changes are not copied: the next tick tries again
    }
    m_failureTold = false;
    m_writeError.reset();
    m_copiedChanges = m_snapshotChanges;
    // Saved or closed while it was written: the copy is not wanted.
    if (!m_doc.isModified())
        m_store.discard();
}

void RecoveryKeeper::startCopy()
{
    finish();
    m_copiedChanges = 0;
    m_lastCopy.invalidate();
    tick();
}

void RecoveryKeeper::writeNow()
{
    startCopy();
    while (m_snapshot && !m_snapshot->spoiled() && !m_snapshot->step(1000)) {
    }
    if (m_snapshot && !m_snapshot->spoiled())
        startWrite();
    m_snapshot.reset();
    finish();
}

void RecoveryKeeper::finish()
{
    if (!m_writer)
        return;
    m_writer->wait();
    ++m_generation;
    delete m_writer;
    m_writer = nullptr;
    writerDone();
}

void RecoveryKeeper::discard()
{
    m_snapshot.reset();
    finish();
    m_store.discard();
    m_copiedChanges = m_doc.changeCount();
    m_lastCopy.invalidate();
}

RecoveryKeeper::Choice RecoveryKeeper::offer(QWidget* parent, RecoveryStore::Copy* chosen)
{
    for (const RecoveryStore::Copy& copy : m_store.leftovers()) {
        const bool mayReplace = copy.mayReplaceOriginal();
        const bool changed = copy.originalChanged();
        Prompt::Request request;
        request.icon = changed ? QMessageBox::Warning : QMessageBox::Question;
        request.text = RecoveryStore::offerText(copy);
        request.buttons = QMessageBox::Open | QMessageBox::Discard | QMessageBox::Ignore;
        if (mayReplace)
            request.buttons |= QMessageBox::Yes;
        request.defaultButton = mayReplace && !changed ? QMessageBox::Yes : QMessageBox::Open;
        request.buttonTexts = {{QMessageBox::Yes, QStringLiteral("Wiederherstellen")},
                               {QMessageBox::Open, QStringLiteral("Als Kopie öffnen")},
                               {QMessageBox::Discard, QStringLiteral("Verwerfen")},
                               {QMessageBox::Ignore, QStringLiteral("Später")}};
        switch (Prompt::ask(parent, request)) {
        case QMessageBox::Yes:
            if (!mayReplace)
                break;
            *chosen = copy;
            return Choice::Restore;
        case QMessageBox::Open:
            *chosen = copy;
            return Choice::OpenAsCopy;
        case QMessageBox::Discard: RecoveryStore::discard(copy); break;
        default: break; // asked again at the next start
        }
    }
    return Choice::Nothing;
}

} // namespace zelkora
