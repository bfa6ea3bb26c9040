/*
 * Builds the ribbon's top row with the stacked category pages below it, and shrinks panels when
 * the width runs short. Tabs and pages are matched by index alone, so addCategory() adds one of
 * each. A change of tab switches the page and then refits its panels, as does a resize.
 */
#include "RibbonBar.h"

#include "RibbonPanel.h"
#include "widgets/AppIcon.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zelkora {

RibbonBar::RibbonBar(QWidget* parent)
    : QWidget(parent), m_appButton(new QToolButton(this)), m_appMenu(new QMenu(this)),
      m_tabs(new QTabBar(this)), m_pages(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("ribbon"));
    m_appButton->setObjectName(QStringLiteral("applicationButton"));
    m_appButton->setIcon(AppIcon::icon());
    m_appButton->setText(QStringLiteral("Datei"));
    m_appButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_appButton->setPopupMode(QToolButton::InstantPopup);
    m_appButton->setMenu(m_appMenu);
    m_appButton->setAutoRaise(true);

    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    // Slots run in the order they were connected: the page has to be switched before fitPanels()
    // reads the current one.
    connect(m_tabs, &QTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);
    connect(m_tabs, &QTabBar::currentChanged, this, &RibbonBar::fitPanels);

    m_quick = new QHBoxLayout;
    m_quick->setSpacing(0);
    m_right = new QHBoxLayout;
    m_right->setSpacing(0);
    m_top = new QHBoxLayout;
    m_top->setContentsMargins(2, 2, 2, 0);
    m_top->addWidget(m_appButton);
    m_top->addLayout(m_quick);
    m_top->addSpacing(8);
    m_top->addWidget(m_tabs);
    m_top->addStretch(1);
    m_top->addLayout(m_right);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 2);
    layout->setSpacing(0);
    layout->addLayout(m_top);
    layout->addWidget(m_pages);
    // Fixed, so that the ribbon keeps its height whichever category is shown and however far its
    // panels shrink.
    m_pages->setFixedHeight(96);
}

void RibbonBar::addQuickAccess(QAction* action)
{
    auto* b = new QToolButton(this);
    b->setDefaultAction(action);
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setAutoRaise(true);
    m_quick->addWidget(b);
}

QWidget* RibbonBar::addCategory(const QString& title)
{
    auto* page = new QWidget(m_pages);
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(3);
    // This stretch stays the last item and holds the panels to the left; addPanel() counts on it.
    row->addStretch(1);
    // The page goes in before its tab, because the first addTab() already emits currentChanged and
    // the slots need a page to show.
    m_pages->addWidget(page);
    m_tabs->addTab(title);
    return page;
}

RibbonPanel* RibbonBar::addPanel(QWidget* category, const QString& title)
{
    auto* panel = new RibbonPanel(title, category);
    // The category must come from addCategory(), as the cast does not check the layout. With two
    // panels and the stretch, count() is 3 and the new panel goes in at index 2, just before the
    // stretch.
    auto* row = static_cast<QHBoxLayout*>(category->layout());
    row->insertWidget(row->count() - 1, panel);
    return panel;
}

void RibbonBar::addRightAction(QAction* action)
{
    auto* b = new QToolButton(this);
    b->setDefaultAction(action);
    b->setToolButtonStyle(action->icon().isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
    b->setAutoRaise(true);
    if (action->menu())
        b->setPopupMode(QToolButton::InstantPopup);
    m_right->addWidget(b);
}

void RibbonBar::setCurrentCategory(int index) { m_tabs->setCurrentIndex(index); }

void RibbonBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitPanels();
}

void RibbonBar::fitPanels()
{
    QWidget* page = m_pages->currentWidget();
    // Shrinking panels can bring about a resize that calls this again; m_fitting ends such a
    // nested call at once.
    if (!page || m_fitting)
        return;
    m_fitting = true;
    QList<RibbonPanel*> panels = page->findChildren<RibbonPanel*>(Qt::FindDirectChildrenOnly);
    // In the order the user sees them; the rightmost give up room first.
    std::sort(panels.begin(), panels.end(), [](const RibbonPanel* a, const RibbonPanel* b) { return a->x() < b->x(); });
    // Each run starts from full size, so panels grow back when there is more room.
    for (RibbonPanel* p : panels)
        p->setShrink(0);
    const auto needed = [page] {
        // Drops the cached size hint, which could still be the width from before the last
        // setShrink().
        page->layout()->invalidate();
        return page->layout()->sizeHint().width();
    };
    const int width = std::max(m_pages->width(), 1);
    // With panels A, B and C from left to right, C, B and A go to level 1 in turn, then C, B and A
    // to level 2, stopping as soon as the row fits. If it is still too wide at kMostShrunk, it
    // stays that way.
    for (int level = 1; level <= RibbonPanel::kMostShrunk && needed() > width; ++level) {
        for (auto it = panels.rbegin(); it != panels.rend() && needed() > width; ++it)
            (*it)->setShrink(level);
    }
    m_fitting = false;
}

QStringList RibbonBar::categoryTitles() const
{
    QStringList titles;
    for (int i = 0; i < m_tabs->count(); ++i)
        titles.append(m_tabs->tabText(i));
    return titles;
}

} // namespace zelkora
