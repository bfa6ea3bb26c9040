#pragma once

#include "model/ProgressRecord.h"

#include <QDialog>
#include <QElapsedTimer>
#include <functional>

class QTimer;

namespace zelkora {

class ProgressLines;

// "Fortschrittsanzeige": drives a job one step per turn of the event loop, so the window stays
// responsive and "Abbrechen" is seen between steps. The lines and the bar are redrawn at most
// about once a second, and after the last step.
class CDlgProgress : public QDialog
{
    Q_OBJECT
public:
    // One step; answers whether more steps follow. It may change the record.
    using Step = std::function<bool(ProgressRecord&)>;

    CDlgProgress(Step step, QWidget* parent = nullptr);

    ProgressRecord& record() { return m_record; }
    // Ends the run after the step in progress.
    void cancel();
    bool wasCancelled() const { return m_cancelled; }
    int stepsDone() const { return m_steps; }
    // Texts as the user sees them now.
    QString actionLineText() const;
    QString descriptionLineText() const;
    QString percentText() const;

    // "Abbrechen" and Escape: while steps run, the run ends after the current step.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void runStep();
    void redraw();

    Step m_step;
    ProgressRecord m_record;
    ProgressLines* m_lines;
    QTimer* m_pump;
    QElapsedTimer m_sinceRedraw;
    bool m_cancelled = false;
    bool m_running = false;
    int m_steps = 0;
};

} // namespace zelkora
