/*
 * Shows one job's progress and stays open until that job ends. follow() ties the dialog to a
 * thread, whose progressed signal refreshes the lines and whose finished signal closes the dialog
 * as Accepted or Rejected. While the thread runs, reject() at most asks it to cancel; the closing
 * itself is left to jobFinished().
 */
#include "JobDialog.h"

#include "model/GermanNumbers.h"

#include "PlainText.h"
#include "ProgressLines.h"
#include "Prompt.h"
#include "jobs/Job.h"
#include "jobs/JobThread.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelkora {

JobDialog::JobDialog(QString cancelQuestion, QWidget* parent)
    : QDialog(parent), m_question(std::move(cancelQuestion)), m_layout(new QVBoxLayout(this)),
      m_counter(PlainText::label(this)), m_lines(new ProgressLines(this))
{
    setWindowTitle(QStringLiteral("Fortschrittsanzeige"));
    setMinimumWidth(480);
    auto* buttons = new QDialogButtonBox(this);
    connect(buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole), &QPushButton::clicked, this,
            &JobDialog::reject);
    m_layout->addWidget(m_counter);
    m_layout->addWidget(m_lines);
    m_layout->addWidget(buttons);
}

void JobDialog::setTopWidget(QWidget* widget) { m_layout->insertWidget(0, widget, 0, Qt::AlignHCenter); }

void JobDialog::follow(JobThread* thread)
{
    m_thread = thread;
    m_lines->setAction(thread->job().title());
    connect(thread, &JobThread::progressed, this, &JobDialog::showProgress);
    connect(thread, &JobThread::finished, this, &JobDialog::jobFinished);
    // Shows where the thread stands now, without waiting for its next signal.
    showProgress();
}

JobThread* JobDialog::thread() const { return m_thread; }

int JobDialog::runToEnd()
{
    if (m_thread)
        m_thread->wait();
    // The value comes from done() in jobFinished(), not from the wait itself.
    return result();
}

void JobDialog::showProgress()
{
    if (!m_thread)
        return;
    const JobThread::Progress p = m_thread->progress();
    m_counter->setText(p.total > 0 ? QStringLiteral("%1 von %2").arg(GermanNumbers::whole(p.done), GermanNumbers::whole(p.total))
                                   : QString());
    m_lines->setProgress(p.done, p.total);
    m_lines->setDescription(QDir::toNativeSeparators(p.current));
}

void JobDialog::jobFinished(bool cancelled)
{
    showProgress();
    // A cancel question asked while the job ended has nothing left to decide.
    if (m_openQuestion)
        m_openQuestion->done(QMessageBox::No);
    done(cancelled ? Rejected : Accepted);
}

void JobDialog::reject()
{
    // Escape and the window's close button end up here too, not just "Abbrechen". Without a
    // running thread the dialog simply closes.
    if (!m_thread || !m_thread->isRunning()) {
        QDialog::reject();
        return;
    }
    if (!m_question.isEmpty()) {
        Prompt::Request request;
        request.icon = QMessageBox::Question;
        request.text = m_question;
        request.buttons = QMessageBox::Yes | QMessageBox::No;
        request.defaultButton = QMessageBox::No;
        // The question runs its own event loop, so the job can finish meanwhile. jobFinished()
        // reaches the box through m_openQuestion and ends it with No, which returns here without a
        // cancel.
        if (Prompt::ask(this, request, &m_openQuestion) != QMessageBox::Yes)
            return;
    }
    // The job may have ended while the question was open: then there is nothing to stop.
    if (m_thread && m_thread->isRunning())
        m_thread->cancel();
}

QString JobDialog::actionLineText() const { return m_lines->actionText(); }
QString JobDialog::descriptionLineText() const { return m_lines->descriptionText(); }
QString JobDialog::counterText() const { return m_counter->text(); }

} // namespace zelkora
