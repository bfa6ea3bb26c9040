#pragma once

#include <QFrame>

class QAction;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QToolButton;
class QWidget;

namespace zelkora {

// A titled group of commands in a ribbon category: large buttons with the text below the icon,
// columns of small buttons and check boxes.
class RibbonPanel : public QFrame
{
    Q_OBJECT
public:
    explicit RibbonPanel(const QString& title, QWidget* parent = nullptr);

    void addLargeButton(QAction* action);
    // Small buttons and check boxes stack three to a column.
    void addSmallButton(QAction* action);
    void addCheckBox(QAction* action);
    void addSmallWidget(QWidget* widget);
    void addSeparator();
    // Removes every command of the panel (its title stays).
    void clear();

    // How far the panel has given up room, as office ribbons do when the window is narrow:
    // 0 as built, 1 large buttons show their icon only, 2 small buttons too (their texts move
    // to the tooltips), 3 the whole panel is one button whose menu holds its commands (not a
    // panel with controls of its own, a slider or a number box). Words are never cut short.
    static constexpr int kMostShrunk = 3;
    int shrink() const { return m_shrink; }
    void setShrink(int level);

private:
    QString m_title;
    QWidget* m_content;
    QToolButton* m_collapsed;
    QLabel* m_caption = nullptr;
    // The commands in their order, for the menu of the collapsed panel (nullptr: separator).
    QList<QAction*> m_actions;
    bool m_hasWidgets = false;
    QHBoxLayout* m_row;
    QGridLayout* m_column = nullptr;
    int m_columnFill = 0;
    int m_shrink = 0;
};

} // namespace zelkora
