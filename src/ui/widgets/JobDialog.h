#pragma once

#include <QDialog>
#include <QMessageBox>
#include <QPointer>

class QLabel;
class QVBoxLayout;

namespace zelkora {

class JobThread;
class ProgressLines;

// "Fortschrittsanzeige" of one job: the job's title, "n von m", the current file and the bar,
// and "Abbrechen", which asks first. It follows its job and closes when the job has finished;
// a cancel question still open then is closed with it (the question no longer matters).
class JobDialog : public QDialog
{
    Q_OBJECT
public:
    // cancelQuestion: asked before a cancel; empty: "Abbrechen" cancels at once.
    explicit JobDialog(QString cancelQuestion, QWidget* parent = nullptr);

    // A widget above the lines (the thumbnail run's picture area).
    void setTopWidget(QWidget* widget);
    void follow(JobThread* thread);
    JobThread* thread() const;
    // Waits for the job, applies it and closes (tests, and a modal run answered at once).
    int runToEnd();

    QString actionLineText() const;
    QString descriptionLineText() const;
    QString counterText() const;

    void reject() override;

private:
    void showProgress();
    void jobFinished(bool cancelled);

    QString m_question;
    QPointer<JobThread> m_thread;
    QPointer<QMessageBox> m_openQuestion;
    QVBoxLayout* m_layout;
    QLabel* m_counter;
    ProgressLines* m_lines;
};

} // namespace zelkora
