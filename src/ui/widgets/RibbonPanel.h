#pragma once

#include <QFrame>

class QAction;
class QGridLayout;
class QHBoxLayout;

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

private:
    QHBoxLayout* m_row;
    QGridLayout* m_column = nullptr;
    int m_columnFill = 0;
};

} // namespace zelkora
