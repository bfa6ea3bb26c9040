#pragma once

#include <QWidget>

class QAction;
class QHBoxLayout;
class QMenu;
class QStackedWidget;
class QTabBar;
class QToolButton;

namespace zelkora {

class RibbonPanel;

// The command surface at the top of the main window: the application button with its menu,
// the quick access buttons, category tabs with their panels, and at the right of the tabs the
// style menu and the About button.
class RibbonBar : public QWidget
{
    Q_OBJECT
public:
    explicit RibbonBar(QWidget* parent = nullptr);

    QMenu* applicationMenu() const { return m_appMenu; }
    void addQuickAccess(QAction* action);
    // A new category tab; returns the widget that holds its panels.
    QWidget* addCategory(const QString& title);
    RibbonPanel* addPanel(QWidget* category, const QString& title);
    void addRightAction(QAction* action);
    void setCurrentCategory(int index);
    QStringList categoryTitles() const;

private:
    QToolButton* m_appButton;
    QMenu* m_appMenu;
    QHBoxLayout* m_top;
    QHBoxLayout* m_quick;
    QTabBar* m_tabs;
    QHBoxLayout* m_right;
    QStackedWidget* m_pages;
};

} // namespace zelkora
