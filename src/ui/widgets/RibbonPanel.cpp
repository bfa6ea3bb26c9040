/*
 * Builds a titled panel of buttons and check boxes from QActions and lets it give up width step by
 * step. The methods for buttons, check boxes and separators lay a widget into m_row and also
 * record an entry in m_actions, from which the menu of the collapsed button is filled. Small items
 * share the grid m_column until it holds three; a large button or a separator ends it early.
 * setShrink restyles the widgets already there and switches between m_content and m_collapsed,
 * while clear empties the layouts and the records together.
 */
#include "RibbonPanel.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace zelkora {

RibbonPanel::RibbonPanel(const QString& title, QWidget* parent)
    : QFrame(parent), m_title(title), m_content(new QWidget(this)), m_collapsed(new QToolButton(this))
{
    setObjectName(QStringLiteral("ribbonPanel"));
    setFrameShape(QFrame::StyledPanel);
    setAccessibleName(title);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 2, 4, 1);
    outer->setSpacing(0);
    m_row = new QHBoxLayout(m_content);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(2);
    outer->addWidget(m_content, 1);
    // The panel as one button, for a narrow window: its menu is made when it opens.
    m_collapsed->setText(QString(title).replace(QLatin1Char('&'), QStringLiteral("&&")));
    m_collapsed->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_collapsed->setPopupMode(QToolButton::InstantPopup);
    m_collapsed->setAutoRaise(true);
    auto* menu = new QMenu(m_collapsed);
    // Filling the menu on opening picks up commands added or cleared since the last time.
    // QMenu::clear deletes only actions the menu itself owns, here the separators; the commands
    // belong to others and survive.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        menu->clear();
        for (QAction* a : std::as_const(m_actions)) {
            if (a)
                menu->addAction(a);
            else
                menu->addSeparator();
        }
    });
    m_collapsed->setMenu(menu);
    m_collapsed->hide();
    outer->addWidget(m_collapsed, 1);
    m_caption = new QLabel(title, this);
    m_caption->setAlignment(Qt::AlignCenter);
    m_caption->setEnabled(false);
    outer->addWidget(m_caption);
}

void RibbonPanel::addLargeButton(QAction* action)
{
    // Ends the open column, so the next small item starts a new one to the right of this button
    // instead of going on below the items to its left.
    m_column = nullptr;
    m_actions << action;
    auto* b = new QToolButton(m_content);
    b->setDefaultAction(action);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setIconSize(QSize(32, 32));
    b->setAutoRaise(true);
    b->setMinimumWidth(56);
    b->setProperty("ribbonLarge", true);
    if (action->menu())
        b->setPopupMode(QToolButton::InstantPopup);
    m_row->addWidget(b);
}

void RibbonPanel::addSmallWidget(QWidget* widget)
{
    // A widget made elsewhere may come with another parent, but setShrink looks for buttons only
    // among the direct children of m_content.
    if (widget->parentWidget() != m_content)
        widget->setParent(m_content);
    if (!qobject_cast<QToolButton*>(widget) && !qobject_cast<QCheckBox*>(widget))
        m_hasWidgets = true; // a control of its own: the panel never becomes a menu
    // Three items take rows 0, 1 and 2; the fourth finds m_columnFill at 3 and opens a new grid at
    // row 0. After a large button or a separator m_column is null, so the old fill count does not
    // matter.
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
    m_actions << action;
    auto* b = new QToolButton(m_content);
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
    m_actions << action;
    auto* box = new QCheckBox(QString(action->text()).remove(QLatin1Char('&')), m_content);
    box->setToolTip(action->toolTip());
    box->setChecked(action->isChecked());
    box->setEnabled(action->isEnabled());
    // The action decides the state: if triggering it leaves it unchecked, the box goes back to
    // unchecked as well. QCheckBox::clicked is not emitted by setChecked, so these corrections do
    // not trigger the action again.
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

void RibbonPanel::setShrink(int level)
{
    level = std::clamp(level, 0, kMostShrunk);
    if (level == m_shrink)
        return;
    m_shrink = level;
    // A panel with a control of its own keeps its content at level 3 and looks as it does at level
    // 2, since a menu of actions could not hold that control.
    m_content->setVisible(level < 3 || m_hasWidgets);
    m_collapsed->setVisible(level >= 3 && !m_hasWidgets);
    // The collapsed button already shows the title, so the caption would repeat it. isVisibleTo
    // answers for the panel alone; isVisible would be false as long as the window is not shown.
    m_caption->setVisible(!m_collapsed->isVisibleTo(this));
    for (QToolButton* b : m_content->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        const bool large = b->property("ribbonLarge").toBool();
        if (large) {
            b->setToolButtonStyle(level >= 1 ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon);
            // The 56 is the minimum width set in addLargeButton; both must change together, or a
            // panel that shrinks and grows again ends up with another width.
            b->setMinimumWidth(level >= 1 ? 0 : 56);
        } else {
            b->setToolButtonStyle(level >= 2 ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
        }
    }
    // The sizes are asked for at once (the ribbon measures after each step): every layout of
    // the panel forgets what it knew.
    for (QLayout* inner : findChildren<QLayout*>())
        inner->invalidate();
    m_content->updateGeometry();
    m_collapsed->updateGeometry();
    updateGeometry();
}

void RibbonPanel::clear()
{
    // Layouts do not own their widgets, so each nested column must be emptied before it is
    // deleted, or its buttons would stay behind in m_content. deleteLater lets a button whose
    // click led here finish its handler first.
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
    // The grid this pointed to has just been deleted with its item.
    m_column = nullptr;
    m_columnFill = 0;
    m_actions.clear();
    m_hasWidgets = false;
}

void RibbonPanel::addSeparator()
{
    m_column = nullptr;
    m_actions << nullptr;
    auto* line = new QFrame(m_content);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    m_row->addWidget(line);
}

} // namespace zelkora
