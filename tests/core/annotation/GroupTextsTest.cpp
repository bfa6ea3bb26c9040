/*
 * Tests editing one field of several entries at once. GroupTexts::load() condenses the entries
 * into shared texts, differing texts and a count per origin; GroupTexts::apply() writes a Change
 * back, either appending to or replacing what is there. Each test is one running sequence on a
 * single Group, so later expectations depend on the texts and the modified flag that earlier calls
 * left behind.
 */
#include "annotation/GroupTexts.h"
#include "model/CListData.h"
#include "model/CZelkoraDoc.h"

#include <gtest/gtest.h>

using namespace zelkora;

namespace {

struct Group
{
    // The document takes over each entry through adoptEntry(), and the vector keeps plain pointers
    // to them, so use these only while doc lives.
    CZelkoraDoc doc;
    std::vector<CListData*> entries;

    CListData* add(const QString& description, uint8_t origin = CListData::OwnFilm)
    {
        auto e = std::make_unique<CListData>();
        // The size is read before the entry is pushed, which gives f0.mp4, f1.mp4 and so on, a
        // different name per entry.
        e->fileName = QStringLiteral("f%1.mp4").arg(entries.size());
        e->description = description;
        e->origin = origin;
        entries.push_back(doc.adoptEntry(std::move(e)));
        return entries.back();
    }
    QStringList descriptions() const
    {
        QStringList d;
        for (CListData* e : entries)
            d << e->description;
        return d;
    }
};

GroupTexts::Change changing(GroupTexts::Field field, const QString& text)
{
    // Only the given field is set. An empty text still counts as set: with Replace it clears the
    // date, whereas a field missing from the Change stays untouched.
    GroupTexts::Change c;
    c.texts[size_t(field)] = text;
    return c;
}

} // namespace

TEST(GroupTexts, SharedAndDifferingTexts)
{
    Group g;
    g.add("A", CListData::OwnFilm)->date = OleDate::parse("02.07.2013 08:00");
    g.add("A", CListData::OwnFilm)->date = OleDate::parse("02.07.2013 20:30");
    g.add("B", CListData::FromInternet)->date = OleDate::parse("02.07.2013 23:59");
    const GroupTexts::Common c = GroupTexts::load(g.entries);
    EXPECT_FALSE(c.shared(GroupTexts::Description));
    // "A" is listed once although two entries carry it.
    EXPECT_EQ(c.distinct[GroupTexts::Description], (QStringList{"A", "B"}));
    EXPECT_EQ(c.shared(GroupTexts::Date), QStringLiteral("02.07.2013")); // same day, other times
    EXPECT_EQ(c.shared(GroupTexts::Persons), QString());                 // all empty: shared
    EXPECT_FALSE(c.sharedOrigin());
    // Indexed by origin value: two entries with OwnFilm (1), one with FromInternet (2).
    EXPECT_EQ(c.originCount, (std::array<int, 4>{0, 2, 1, 0}));

    // Append joins descriptions with one blank, so "A" becomes "A C".
    EXPECT_TRUE(GroupTexts::apply(g.doc, g.entries, changing(GroupTexts::Description, "C"), GroupTexts::Mode::Append));
    EXPECT_EQ(g.descriptions(), (QStringList{"A C", "A C", "B C"}));
    EXPECT_TRUE(g.doc.isModified());
    GroupTexts::apply(g.doc, g.entries, changing(GroupTexts::Description, "C"), GroupTexts::Mode::Replace);
    EXPECT_EQ(g.descriptions(), (QStringList{"C", "C", "C"}));

    // Writing the date keeps the day and drops the time of day; no date when it does not parse.
    GroupTexts::apply(g.doc, g.entries, changing(GroupTexts::Date, "03.07.2013"), GroupTexts::Mode::Append);
    EXPECT_EQ(g.entries[2]->date.listText(), QStringLiteral("03.07.2013 00.00.00"));
    GroupTexts::apply(g.doc, g.entries, changing(GroupTexts::Date, ""), GroupTexts::Mode::Replace);
    EXPECT_EQ(g.entries[0]->date.status, OleDate::Invalid);
    // All three dates are invalid now, and they load as a shared empty text, not as differing
    // ones.
    EXPECT_EQ(GroupTexts::load(g.entries).shared(GroupTexts::Date), QString());
}

TEST(GroupTexts, AppendingAndOrigins)
{
    Group g;
    g.add("", 1)->persons = QStringLiteral("Anna\r\nOtto");
    g.add("", 1);
    g.add("", 7); // an origin beyond the known ones counts as unknown
    GroupTexts::apply(g.doc, g.entries, changing(GroupTexts::Description, "C"), GroupTexts::Mode::Append);
    EXPECT_EQ(g.descriptions(), (QStringList{"C", "C", "C"})); // no leading blank
    GroupTexts::apply(g.doc, g.entries, changing(GroupTexts::Persons, "Oma"), GroupTexts::Mode::Append);
    EXPECT_EQ(g.entries[0]->persons, QStringLiteral("Anna\r\nOtto\r\nOma"));
    // This entry had no persons, so no line break precedes the new name.
    EXPECT_EQ(g.entries[1]->persons, QStringLiteral("Oma"));
    g.entries[2]->places = QStringLiteral("Köln");
    GroupTexts::apply(g.doc, g.entries, changing(GroupTexts::Places, "Bonn"), GroupTexts::Mode::Append);
    EXPECT_EQ(g.entries[2]->places, QStringLiteral("Köln\r\nBonn")); // places are lines, like persons
    EXPECT_EQ(g.entries[0]->places, QStringLiteral("Bonn"));
    // Cleared directly, so that the empty append below meets empty fields; the flag is reset only
    // afterwards.
    g.entries[2]->places.clear();
    g.entries[0]->places.clear();
    g.entries[1]->places.clear();

    // Appending nothing writes nothing; an unchanged field or origin is left alone.
    g.doc.setModifiedFlag(false);
    EXPECT_FALSE(GroupTexts::apply(g.doc, g.entries, changing(GroupTexts::Places, ""), GroupTexts::Mode::Append));
    EXPECT_FALSE(GroupTexts::apply(g.doc, g.entries, {}, GroupTexts::Mode::Replace));
    EXPECT_FALSE(g.doc.isModified());

    const GroupTexts::Common c = GroupTexts::load(g.entries);
    // Origin 7 lands in slot 0 beside the two entries of origin 1.
    EXPECT_EQ(c.originCount, (std::array<int, 4>{1, 2, 0, 0}));
    GroupTexts::Change bought;
    bought.origin = CListData::Bought;
    EXPECT_TRUE(GroupTexts::apply(g.doc, g.entries, bought, GroupTexts::Mode::Replace));
    // Bought is 3, and the entry with the unknown origin received it too.
    EXPECT_EQ(GroupTexts::load(g.entries).sharedOrigin(), 3);
    EXPECT_EQ(g.entries[0]->persons, QStringLiteral("Anna\r\nOtto\r\nOma"));
}
