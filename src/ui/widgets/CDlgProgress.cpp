/*
 * Runs a job inside the GUI thread by calling the step function from a zero-interval timer.
 * Showing the dialog starts the timer, and each tick lets the step change the shared record, which
 * redraw() copies to the lines. The run ends when the step reports no more work or the cancel flag
 * is set, and the dialog's result tells which.
 */
#include "CDlgProgress.h"

#include "ProgressLines.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace zelkora {

CDlgProgress::CDlgProgress(Step step, QWidget* parent)
    : QDialog(parent), m_step(std::move(step)), m_lines(new ProgressLines(this)), m_pump(new QTimer(this))
{
    setWindowTitle(QStringLiteral("Fortschrittsanzeige"));
    setModal(true);
    setMinimumWidth(480);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* cancelButton = buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    connect(cancelButton, &QPushButton::clicked, this, &CDlgProgress::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_lines);
    layout->addWidget(buttons);
    // A zero interval runs one step whenever the event loop has nothing else to do.
    m_pump->setInterval(0);
    connect(m_pump, &QTimer::timeout, this, &CDlgProgress::runStep);
}

void CDlgProgress::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    redraw();
    // A second show event during a run must not start it again.
    if (!m_running) {
        m_running = true;
        m_sinceRedraw.start();
        // The work starts once the dialog has been painted.
        QTimer::singleShot(0, m_pump, qOverload<>(&QTimer::start));
    }
}

void CDlgProgress::runStep()
{
    // The window cannot react while a step runs, so each step should be short.
    const bool more = m_step(m_record);
    ++m_steps;
    if (!more || m_sinceRedraw.elapsed() > 1000) {
        redraw();
        m_sinceRedraw.restart();
    }
    if (!more || m_cancelled) {
        m_pump->stop();
        // Cleared before the dialog closes, since reject() would otherwise only set the flag
        // again.
        m_running = false;
        redraw();
        // A cancel during the last step still counts as Rejected.
        done(m_cancelled ? QDialog::Rejected : QDialog::Accepted);
    }
}

void CDlgProgress::redraw()
{
    m_lines->setAction(m_record.actionText);
    m_lines->setDescription(m_record.descriptionText);
    m_lines->setProgress(m_record.current, m_record.total);
}

// Only sets a flag that runStep() looks at after its step, so one step still runs even when the
// cancel comes before the first.
void CDlgProgress::cancel() { m_cancelled = true; }

void CDlgProgress::reject()
{
    // While steps run, cancelling ends the run after the current step; otherwise it closes.
    if (m_running)
        cancel();
    else
        QDialog::reject();
}

QString CDlgProgress::actionLineText() const { return m_lines->actionText(); }
QString CDlgProgress::descriptionLineText() const { return m_lines->descriptionText(); }
QString CDlgProgress::percentText() const { return m_lines->percentText(); }

} // namespace zelkora
