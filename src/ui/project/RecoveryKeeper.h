#pragma once

#include "persistence/RecoveryStore.h"

#include <QElapsedTimer>
#include <QObject>

#include <functional>
#include <memory>

class QThread;
class QTimer;
class QWidget;

namespace zelkora {

class Broadcaster;
class CZelkoraDoc;
class RecoverySnapshot;
class SettingsStore;

// Keeps a recovery copy of unsaved work: while the project has changes, within seconds of the
// first one and then at most once an interval (setting "Ini"/"Wiederherstellung", minutes, 1
// by default, 0 off), and only when something changed since the last copy. The bytes are taken a slice at a time between the
// window's events and written on a thread of their own; saving or closing without saving
// removes the copy.
class RecoveryKeeper : public QObject
{
    Q_OBJECT
public:
    RecoveryKeeper(CZelkoraDoc& doc, Broadcaster& broadcaster, const SettingsStore& settings, QString folder,
                   QObject* parent = nullptr);
    ~RecoveryKeeper() override;

    // A copy now, whatever the clock says, to its end (tests).
    void writeNow();
    // A copy begun now, whatever the clock says, taken and written as usual: between the
    // window's events and on the writer thread (benchmarks). busy() tells when it is done.
    void startCopy();
    bool busy() const { return m_snapshot || m_writer; }
    // The project was saved, or closed without saving: no copy of it is needed any more.
    void discard();
    // Waits for a write under way (the window closes).
    void finish();

    RecoveryStore& store() { return m_store; }
    // What the open project is based on (its file as read or saved, read-only or not); asked
    // when a copy begins. Without it a copy names only the document's path.
    void setOrigin(std::function<RecoveryStore::Origin()> origin) { m_origin = std::move(origin); }

    enum class Choice { Nothing, Restore, OpenAsCopy };
    // The copies of ended programs, and the question about one of them ("Wiederherstellen",
    // "Als Kopie öffnen", "Verwerfen", "Später"): what to do with *copy. A copy that may not
    // stand for its original (read-only session, never saved) is only offered as a copy; one
    // whose original changed since has "Als Kopie öffnen" as the default.
    Choice offer(QWidget* parent, RecoveryStore::Copy* copy);

Q_SIGNALS:
    // A copy could not be written (a full or read-only folder): said once, until one succeeds.
    void copyFailed(const QString& text);

private:
    void tick();
    void slice();
    void startWrite();
    // A copy is on disk: what it holds counts as copied.
    void writerDone();

    CZelkoraDoc& m_doc;
    Broadcaster& m_broadcaster;
    RecoveryStore m_store;
    QTimer* m_timer;
    std::unique_ptr<RecoverySnapshot> m_snapshot;
    uint64_t m_snapshotChanges = 0;
    uint64_t m_copiedChanges = 0;
    RecoveryStore::Origin m_snapshotOrigin;
    std::function<RecoveryStore::Origin()> m_origin;
    qint64 m_intervalMs = 0;
    QElapsedTimer m_lastCopy; // since the last copy began; invalid before the first
    QThread* m_writer = nullptr;
    uint64_t m_generation = 0; // of the writer threads, so that a late signal is known
    std::shared_ptr<QString> m_writeError; // what the writer thread could not do
    bool m_failureTold = false;
};

} // namespace zelkora
