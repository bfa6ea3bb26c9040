#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QWidget;

namespace zelkora {

class CommandTable;
class RibbonBar;
class RibbonPanel;

// Where the commands sit in the ribbon. The main window names the categories and their panels
// once, in the order the user sees them; every area of the program then puts its own commands
// into a panel by the panel's title. The rank orders the items of a panel, so the order of the
// areas' registration does not matter.
class RibbonPlaces
{
public:
    enum class Kind { Large, Small, CheckBox, Separator, Widget };

    void addCategory(const QString& category);
    void addPanel(const QString& category, const QString& panel);

    void put(const QString& panel, int rank, int commandId, Kind kind);
    void putSeparator(const QString& panel, int rank);
    // A control of its own (a slider); made when the ribbon is built, with the panel as parent.
    void putWidget(const QString& panel, int rank, std::function<QWidget*(QWidget* parent)> make);

    // Builds categories, panels and items into the ribbon. Items whose panel was never named
    // or whose command does not exist are left out and listed by misplaced(), as are two items
    // of a panel at the same rank (those are placed all the same).
    QHash<QString, RibbonPanel*> build(RibbonBar& ribbon, const CommandTable& commands);
    QStringList misplaced() const { return m_misplaced; }

private:
    struct Item
    {
        QString panel;
        int rank = 0;
        int commandId = 0;
        Kind kind = Kind::Large;
        std::function<QWidget*(QWidget*)> make;
    };
    QStringList m_categories;
    std::vector<std::pair<QString, QString>> m_panels; // category, panel
    std::vector<Item> m_items;
    QStringList m_misplaced;
};

} // namespace zelkora
