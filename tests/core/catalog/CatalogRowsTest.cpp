#include "catalog/CatalogRows.h"
#include "catalog/ListColumns.h"
#include "model/CZelkoraDoc.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace zelkora;

namespace {

// Entries "e".."a" in file order (so a sort by name reverses them), all shown.
std::unique_ptr<CZelkoraDoc> fiveRows()
{
    auto doc = std::make_unique<CZelkoraDoc>();
    doc->setDriveSource({});
    for (const char* name : {"e.mp4", "d.mp4", "c.mp4", "b.mp4", "a.mp4"}) {
        auto e = std::make_unique<CListData>();
        e->fileName = QString::fromLatin1(name);
        doc->shownEntries.push_back(doc->adoptEntry(std::move(e)));
    }
    return doc;
}

QStringList names(const CZelkoraDoc& doc)
{
    QStringList out;
    for (const CListData* e : doc.shownEntries)
        out.append(e->fileName);
    return out;
}

} // namespace

TEST(CatalogRows, SortReturnsWhereEveryRowCameFromAndMarksFollowTheirEntries)
{
    auto doc = fiveRows();
    const std::vector<int> order = CatalogRows::sort(*doc, ListColumns::FileName, true);
    EXPECT_EQ(names(*doc), (QStringList{"a.mp4", "b.mp4", "c.mp4", "d.mp4", "e.mp4"}));
    EXPECT_EQ(order, (std::vector<int>{4, 3, 2, 1, 0}));
    // "d" and "a" were rows 1 and 4; now they are rows 3 and 0.
    EXPECT_EQ(CatalogRows::carried({1, 4}, order), (std::vector<int>{0, 3}));
}

TEST(CatalogRows, ShowOnlyMarkedThenShowAll)
{
    auto doc = fiveRows();
    EXPECT_FALSE(CatalogRows::anyHidden(*doc));
    EXPECT_EQ(CatalogRows::showOnlyMarked(*doc, {1, 3}), (std::vector<int>{0, 1}));
    EXPECT_EQ(names(*doc), (QStringList{"d.mp4", "b.mp4"}));
    EXPECT_TRUE(CatalogRows::anyHidden(*doc));
    // The hidden entries come back behind the rows, in file order.
    EXPECT_EQ(CatalogRows::showAll(*doc), 3);
    EXPECT_EQ(names(*doc), (QStringList{"d.mp4", "b.mp4", "e.mp4", "c.mp4", "a.mp4"}));
    EXPECT_FALSE(CatalogRows::anyHidden(*doc));
    EXPECT_EQ(CatalogRows::showAll(*doc), 0);
}

TEST(CatalogRows, InvertedMarks)
{
    EXPECT_EQ(CatalogRows::inverted({0, 2}, 5), (std::vector<int>{1, 3, 4}));
    EXPECT_EQ(CatalogRows::inverted({}, 3), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(CatalogRows::inverted({0, 1, 2}, 3).empty());
}

// A sort that is not its own inverse (a turn of three rows): the order names the old row of
// every new row, and the marks follow their entries.
TEST(CatalogRows, SortOfThreeRowsInATurn)
{
    auto doc = std::make_unique<CZelkoraDoc>();
    doc->setDriveSource({});
    for (const char* name : {"b.mp4", "c.mp4", "a.mp4"}) {
        auto e = std::make_unique<CListData>();
        e->fileName = QString::fromLatin1(name);
        doc->shownEntries.push_back(doc->adoptEntry(std::move(e)));
    }
    const std::vector<int> order = CatalogRows::sort(*doc, ListColumns::FileName, true);
    EXPECT_EQ(names(*doc), (QStringList{"a.mp4", "b.mp4", "c.mp4"}));
    EXPECT_EQ(order, (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(CatalogRows::carried({0}, order), std::vector<int>{1}); // "b" was row 0
    EXPECT_EQ(CatalogRows::carried({1, 2}, order), (std::vector<int>{0, 2}));
}
