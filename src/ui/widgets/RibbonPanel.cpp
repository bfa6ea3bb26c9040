#include "RibbonPanel.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace zelkora {

RibbonPanel::RibbonPanel(const QString& title, QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("ribbonPanel"));
    setFrameShape(QFrame::StyledPanel);
    setAccessibleName(title);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 2, 4, 1);
    outer->setSpacing(0);
    m_row = new QHBoxLayout;
    m_row->setSpacing(2);
    outer->addLayout(m_row, 1);
    auto* caption = new QLabel(title, this);
    caption->setAlignment(Qt::AlignCenter);
    caption->setEnabled(false);
    outer->addWidget(caption);
}

void RibbonPanel::addLargeButton(QAction* action)
{
    m_column = nullptr;
    auto* b = new QToolButton(this);
    b->setDefaultAction(action);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setIconSize(QSize(32, 32));
    b->setAutoRaise(true);
    b->setMinimumWidth(56);
    if (action->menu())
        b->setPopupMode(QToolButton::InstantPopup);
    m_row->addWidget(b);
}

void RibbonPanel::addSmallWidget(QWidget* widget)
{
    if (!m_column || m_columnFill == 3) {
        m_column = new QGridLayout;
        m_column->setSpacing(1);
        m_row->addLayout(m_column);
        m_columnFill = 0;
    }
    m_column->addWidget(widget, m_columnFill++, 0, Qt::AlignLeft);
}

void RibbonPanel::addSmallButton(QAction* action)
{
    auto* b = new QToolButton(this);
    b->setDefaultAction(action);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setIconSize(QSize(16, 16));
    b->setAutoRaise(true);
    if (action->menu())
        b->setPopupMode(QToolButton::InstantPopup);
    addSmallWidget(b);
}

void RibbonPanel::addCheckBox(QAction* action)
{
    auto* box = new QCheckBox(QString(action->text()).remove(QLatin1Char('&')), this);
    box->setToolTip(action->toolTip());
    box->setChecked(action->isChecked());
    box->setEnabled(action->isEnabled());
    connect(box, &QCheckBox::clicked, action, [action, box] {
        action->trigger();
        box->setChecked(action->isChecked());
    });
    connect(action, &QAction::changed, box, [action, box] {
        box->setChecked(action->isChecked());
        box->setEnabled(action->isEnabled());
    });
    addSmallWidget(box);
}

void RibbonPanel::clear()
{
    const std::function<void(QLayout*)> empty = [&empty](QLayout* layout) {
        while (QLayoutItem* item = layout->takeAt(0)) {
            if (QWidget* w = item->widget())
                w->deleteLater();
            if (QLayout* inner = item->layout())
                empty(inner);
            delete item;
        }
    };
    empty(m_row);
    m_column = nullptr;
    m_columnFill = 0;
}

void RibbonPanel::addSeparator()
{
    m_column = nullptr;
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    m_row->addWidget(line);
}

} // namespace zelkora
