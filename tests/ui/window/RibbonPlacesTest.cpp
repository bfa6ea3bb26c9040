#include "widgets/CommandTable.h"
#include "widgets/RibbonBar.h"
#include "widgets/RibbonPanel.h"
#include "widgets/RibbonPlaces.h"

#include <QAction>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace zelkora;

namespace {

QStringList buttonTexts(const RibbonPanel* panel)
{
    QStringList texts;
    for (const QToolButton* b : panel->findChildren<QToolButton*>()) {
        if (b->defaultAction()) // not the button of the panel as a menu
            texts << b->defaultAction()->text();
    }
    return texts;
}

} // namespace

// Areas register in any order; the panel shows their commands by rank, and a command that names
// a panel nobody declared, or an id that no area added, is reported instead of vanishing.
TEST(RibbonPlaces, RanksOrderThePanelAndStrayItemsAreReported)
{
    CommandTable commands;
    for (int id : {1, 2, 3})
        commands.addWithText(id, QStringLiteral("c%1").arg(id), QString(), [] {});
    RibbonPlaces places;
    places.addPanel(QStringLiteral("Kat"), QStringLiteral("Eins"));
    places.put(QStringLiteral("Eins"), 30, 3, RibbonPlaces::Kind::Small);
    places.put(QStringLiteral("Eins"), 10, 1, RibbonPlaces::Kind::Large);
    places.put(QStringLiteral("Zwei"), 10, 2, RibbonPlaces::Kind::Large);
    places.put(QStringLiteral("Eins"), 20, 99, RibbonPlaces::Kind::Large);
    places.put(QStringLiteral("Eins"), 25, 2, RibbonPlaces::Kind::CheckBox);

    RibbonBar ribbon;
    const QHash<QString, RibbonPanel*> panels = places.build(ribbon, commands);
    ASSERT_TRUE(panels.contains(QStringLiteral("Eins")));
    EXPECT_EQ(ribbon.categoryTitles(), QStringList{QStringLiteral("Kat")});
    EXPECT_EQ(buttonTexts(panels.value(QStringLiteral("Eins"))), (QStringList{"c1", "c3"}));
    EXPECT_EQ(places.misplaced(), (QStringList{"Zwei/2", "Eins/99"}));
}

// Two areas that claim one rank of a panel are reported: their order would depend on the order
// in which they register.
TEST(RibbonPlaces, TwoItemsAtOneRankAreReported)
{
    CommandTable commands;
    for (int id : {1, 2, 3})
        commands.addWithText(id, QStringLiteral("c%1").arg(id), QString(), [] {});
    RibbonPlaces places;
    places.addPanel(QStringLiteral("Kat"), QStringLiteral("Liste"));
    places.put(QStringLiteral("Liste"), 20, 2, RibbonPlaces::Kind::Small);
    places.put(QStringLiteral("Liste"), 10, 1, RibbonPlaces::Kind::Large);
    places.put(QStringLiteral("Liste"), 20, 3, RibbonPlaces::Kind::Large);
    places.putSeparator(QStringLiteral("Liste"), 15);
    places.putSeparator(QStringLiteral("Liste"), 30);
    places.put(QStringLiteral("Liste"), 30, 1, RibbonPlaces::Kind::CheckBox);

    RibbonBar ribbon;
    const QHash<QString, RibbonPanel*> panels = places.build(ribbon, commands);
    EXPECT_EQ(places.misplaced(), (QStringList{"Liste/2 und 3 auf Rang 20", "Liste/0 und 1 auf Rang 30"}));
    EXPECT_EQ(buttonTexts(panels.value(QStringLiteral("Liste"))), (QStringList{"c1", "c2", "c3"}));
}
