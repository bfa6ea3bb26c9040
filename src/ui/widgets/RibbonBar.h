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
    // The panels of the shown category give up room, right to left, until they fit the width
    // (called on every resize and change of category; public for tests).
    void fitPanels();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* m_appButton;
    QMenu* m_appMenu;
    QHBoxLayout* m_top;
    QHBoxLayout* m_quick;
    QTabBar* m_tabs;
    QHBoxLayout* m_right;
    QStackedWidget* m_pages;
    bool m_fitting = false;
};

} // namespace zelkora
