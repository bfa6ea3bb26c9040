#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

namespace zelkora {

class CZelkoraDoc;
class UndoStep;

// The steps of the catalogue that can be taken back ("Rückgängig") and done again
// ("Wiederholen"), newest last. The modified flag follows it: back at the state that was
// saved, the project is unmodified again, unless a change that is no step came in between.
// Limited by a number of steps and by memory; the oldest steps go first.
class UndoHistory : public QObject
{
    Q_OBJECT
public:
    explicit UndoHistory(CZelkoraDoc& doc, QObject* parent = nullptr);
    ~UndoHistory() override;

    static constexpr int kDefaultSteps = 100;
    static constexpr qint64 kDefaultBytes = 256LL * 1024 * 1024;
    void setLimits(int steps, qint64 bytes);

    // A change that has just been made; the steps that were undone are gone.
    void push(std::unique_ptr<UndoStep> step);
    bool canUndo() const { return m_next > 0; }
    bool canRedo() const { return m_next < m_steps.size(); }
    QString undoName() const;
    QString redoName() const;
    // Takes back the newest step / does the next undone one again; the step, or null.
    UndoStep* undo();
    UndoStep* redo();

    // "Neu", "Öffnen": nothing to take back. saved: the state now is the saved one (not for
    // work restored after a crash).
    void clear(bool saved = true);
    // The project was saved: this is the state without changes.
    void markSaved();

    size_t size() const { return m_steps.size(); }
    qint64 bytes() const { return m_bytes; }

Q_SIGNALS:
    void changed();

private:
    void trim();
    void afterMove();

    CZelkoraDoc& m_doc;
    std::vector<std::unique_ptr<UndoStep>> m_steps;
    size_t m_next = 0;     // steps before this are done
    long m_saved = 0;      // m_next of the saved state; -1 when it can no longer be reached
    uint64_t m_expected = 0; // the document's change count the history knows of
    int m_maxSteps = kDefaultSteps;
    qint64 m_maxBytes = kDefaultBytes;
    qint64 m_bytes = 0;
};

} // namespace zelkora
