#include "CDlgProgress.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace zelkora {

CDlgProgress::CDlgProgress(Step step, QWidget* parent)
    : QDialog(parent), m_step(std::move(step)), m_action(new QLabel(this)), m_description(new QLabel(this)),
      m_bar(new QProgressBar(this)), m_percent(new QLabel(this)), m_pump(new QTimer(this))
{
    setWindowTitle(QStringLiteral("Fortschrittsanzeige"));
    setModal(true);
    setMinimumWidth(480);
    m_description->setTextFormat(Qt::PlainText);
    m_description->setMinimumWidth(440);
    m_bar->setTextVisible(false);
    m_percent->setAlignment(Qt::AlignCenter);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* cancelButton = buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    connect(cancelButton, &QPushButton::clicked, this, &CDlgProgress::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_action);
    layout->addWidget(m_description);
    layout->addWidget(m_bar);
    layout->addWidget(m_percent);
    layout->addWidget(buttons);
    // A zero interval runs one step whenever the event loop has nothing else to do.
    m_pump->setInterval(0);
    connect(m_pump, &QTimer::timeout, this, &CDlgProgress::runStep);
}

void CDlgProgress::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    redraw();
    if (!m_running) {
        m_running = true;
        m_sinceRedraw.start();
        // The work starts once the dialog has been painted.
        QTimer::singleShot(0, m_pump, qOverload<>(&QTimer::start));
    }
}

void CDlgProgress::runStep()
{
    const bool more = m_step(m_record);
    ++m_steps;
    if (!more || m_sinceRedraw.elapsed() > 1000) {
        redraw();
        m_sinceRedraw.restart();
    }
    if (!more || m_cancelled) {
        m_pump->stop();
        m_running = false;
        redraw();
        done(m_cancelled ? QDialog::Rejected : QDialog::Accepted);
    }
}

void CDlgProgress::redraw()
{
    m_action->setText(m_record.actionText);
    m_description->setText(fontMetrics().elidedText(m_record.descriptionText, Qt::ElideMiddle,
                                                     m_description->width() > 0 ? m_description->width() : 440));
    m_bar->setRange(0, std::max(m_record.total, 1));
    m_bar->setValue(std::clamp(m_record.current, 0, std::max(m_record.total, 1)));
    m_percent->setText(QStringLiteral("%1%").arg(m_record.percent()));
}

void CDlgProgress::cancel() { m_cancelled = true; }

void CDlgProgress::reject()
{
    // While steps run, cancelling ends the run after the current step; otherwise it closes.
    if (m_running)
        cancel();
    else
        QDialog::reject();
}

QString CDlgProgress::actionLineText() const { return m_action->text(); }
QString CDlgProgress::descriptionLineText() const { return m_description->text(); }
QString CDlgProgress::percentText() const { return m_percent->text(); }

} // namespace zelkora
