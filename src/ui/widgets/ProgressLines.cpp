/*
 * Stacks the action, the description, the bar and the percentage, and moves the last two together
 * through setProgress().
 */
#include "ProgressLines.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace zelkora {

ProgressLines::ProgressLines(QWidget* parent)
    : QWidget(parent), m_action(new QLabel(this)), m_description(new QLabel(this)), m_bar(new QProgressBar(this)),
      m_percent(new QLabel(this))
{
    m_description->setTextFormat(Qt::PlainText);
    m_action->setTextFormat(Qt::PlainText);
    m_description->setMinimumWidth(440);
    m_bar->setTextVisible(false);
    m_percent->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_action);
    layout->addWidget(m_description);
    layout->addWidget(m_bar);
    layout->addWidget(m_percent);
    setProgress(0, 0);
}

void ProgressLines::setAction(const QString& text) { m_action->setText(text); }

void ProgressLines::setDescription(const QString& text)
{
    // Elided to the label's present width, but never to less than its minimum of 440. The label
    // keeps only the shortened text, which is what descriptionText() returns.
    m_description->setText(fontMetrics().elidedText(text, Qt::ElideMiddle, std::max(m_description->width(), 440)));
}

void ProgressLines::setProgress(int current, int total)
{
    // A range of 0 to 0 would switch QProgressBar to its busy display, so the maximum is at least
    // 1.
    m_bar->setRange(0, std::max(total, 1));
    m_bar->setValue(std::clamp(current, 0, std::max(total, 1)));
    // Widened before multiplying: 30000000 * 100 does not fit a 32-bit int. The division rounds
    // down, so 2 of 3 gives 66%.
    m_percent->setText(QStringLiteral("%1%").arg(total > 0 ? int(int64_t(current) * 100 / total) : 0));
}

QString ProgressLines::actionText() const { return m_action->text(); }
QString ProgressLines::descriptionText() const { return m_description->text(); }
QString ProgressLines::percentText() const { return m_percent->text(); }

} // namespace zelkora
