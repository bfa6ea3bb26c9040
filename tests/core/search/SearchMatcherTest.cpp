/*
 * Checks which entries a search finds and what becomes of the rows it returns. A table pairs
 * criteria with an entry and the expected verdict, a second test pins how a search text is
 * upper-cased and split, and the last runs one matcher over a small document in three scopes.
 * Entries come from a helper with fixed defaults, so a case states just what it changes. A
 * SearchMatcher is built from finished criteria; run() hands back rows, and show() then puts them
 * into the document.
 */
#include "model/CZelkoraDoc.h"
#include "search/CArraySuchfeld.h"
#include "search/SearchMatcher.h"

#include <functional>
#include <gtest/gtest.h>

using namespace zelkora;

namespace {

// fill runs after the defaults are set, so a case can replace any of them. The defaults also carry
// the cases that leave the entry alone: the type mp4 is what "MKV;mp" matches through its second
// term.
std::unique_ptr<CListData> make(const std::function<void(CListData&)>& fill)
{
    auto e = std::make_unique<CListData>();
    e->fileName = QStringLiteral("film.mp4");
    e->type = QStringLiteral("mp4");
    e->date = OleDate::fromDateTime(QDateTime(QDate(2013, 6, 1), QTime(12, 0)));
    e->origin = 1;
    fill(*e);
    return e;
}

// Both functions edit in place: criteria starts from a default SearchCriteria, entry from the
// defaults of make(). An empty lambda means that those defaults are what is being tested.
struct Case
{
    const char* name;
    std::function<void(SearchCriteria&)> criteria;
    std::function<void(CListData&)> entry;
    bool found;
};

} // namespace

TEST(SearchMatcher, Cases)
{
    // The returned lambda keeps just the pointer. That works because string literals are passed,
    // which live as long as the program; a pointer into a temporary would dangle by the time the
    // loop calls the lambda.
    const auto persons = [](const char* p) { return [p](CListData& e) { e.persons = QString::fromUtf8(p); }; };
    const auto searchPersons = [](const char* t) { return [t](SearchCriteria& c) { c.persons = QString::fromUtf8(t); }; };
    // A semicolon separates alternatives, a plus joins terms that must all occur, and blanks are
    // kept: "Hans; Peter" gives "Hans" and " Peter", so "Peter" fails while "Anna Peter" holds the
    // second. An upper date bound covers its whole day: 01.06. takes 23:59:59 and refuses midnight
    // of 02.06. A cleared origin rejects its page even when the texts there are combined with
    // ODER; a match on the other page can still save the entry when the pages are joined by ODER.
    const Case cases[] = {
        {"either", searchPersons("Hans;Peter"), persons("Peter Meier"), true},
        {"either, none", searchPersons("Hans;Peter"), persons("Otto"), false},
        {"both needed", searchPersons("Hans+Peter"), persons("Peter"), false},
        {"both there", searchPersons("Hans+Peter"), persons("Peter und Hans"), true},
        {"blank belongs to the term", searchPersons("Hans; Peter"), persons("Peter"), false},
        {"blank term found", searchPersons("Hans; Peter"), persons("Anna Peter"), true},
        {"only semicolons: no criterion", searchPersons(";;;"), persons(""), true},
        {"only a plus: any text", searchPersons("+"), persons("x"), true},
        {"only a plus: not an empty text", searchPersons("+"), persons(""), false},
        {"substring", searchPersons("anna"), persons("Johanna"), true},
        {"umlauts ignore case", searchPersons("müller"), persons("Erna MÜLLER"), true},
        {"day range, morning", [](SearchCriteria& c) { c.dateFrom = c.dateTo = QStringLiteral("01.06.2013"); },
         [](CListData& e) { e.date = OleDate::fromDateTime(QDateTime(QDate(2013, 6, 1), QTime(0, 0))); }, true},
        {"day range, night", [](SearchCriteria& c) { c.dateFrom = c.dateTo = QStringLiteral("01.06.2013"); },
         [](CListData& e) { e.date = OleDate::fromDateTime(QDateTime(QDate(2013, 6, 1), QTime(23, 59, 59))); }, true},
        {"day range, next day", [](SearchCriteria& c) { c.dateFrom = c.dateTo = QStringLiteral("01.06.2013"); },
         [](CListData& e) { e.date = OleDate::fromDateTime(QDateTime(QDate(2013, 6, 2), QTime(0, 0))); }, false},
        {"impossible bound ignored", [](SearchCriteria& c) { c.dateFrom = QStringLiteral("31.06.2013"); },
         [](CListData& e) { e.date = OleDate::fromDateTime(QDateTime(QDate(2000, 1, 1), QTime(0, 0))); }, true},
        {"no date with a bound", [](SearchCriteria& c) { c.dateTo = QStringLiteral("01.01.2030"); },
         [](CListData& e) { e.date = {}; }, false},
        {"origin cleared, pages UND", [](SearchCriteria& c) { c.origins[3] = false; c.fileName = QStringLiteral("film"); },
         [](CListData& e) { e.origin = 3; }, false},
        {"origin cleared, pages ODER, file name matches",
         [](SearchCriteria& c) { c.origins[3] = false; c.fileName = QStringLiteral("film"); c.pagesAnd = false; },
         [](CListData& e) { e.origin = 3; }, true},
        {"text ODER with an origin cleared",
         [](SearchCriteria& c) { c.description = QStringLiteral("See"); c.textAnd = false; c.origins[1] = false; },
         [](CListData& e) { e.description = QStringLiteral("Am See"); }, false},
        {"scene texts a,b", [](SearchCriteria& c) { c.sceneDescription = QStringLiteral("a,b"); },
         [](CListData& e) { e.scenes.push_back({0, 1, QStringLiteral("a")}); e.scenes.push_back({2, 3, QStringLiteral("b")}); }, true},
        {"everything empty: found", [](SearchCriteria&) {}, [](CListData&) {}, true},
        {"everything empty, inverted: none", [](SearchCriteria& c) { c.invert = true; }, [](CListData&) {}, false},
        {"text UND: both fields", [](SearchCriteria& c) { c.description = QStringLiteral("See"); c.places = QStringLiteral("Köln"); },
         [](CListData& e) { e.description = QStringLiteral("See"); e.places = QStringLiteral("Bonn"); }, false},
        {"text ODER: one field", [](SearchCriteria& c) { c.description = QStringLiteral("See"); c.places = QStringLiteral("Köln"); c.textAnd = false; },
         [](CListData& e) { e.description = QStringLiteral("See"); e.places = QStringLiteral("Bonn"); }, true},
        {"type on page two", [](SearchCriteria& c) { c.type = QStringLiteral("MKV;mp"); }, [](CListData&) {}, true},
        // Each page combines its own fields: page 1 ODER must not make page 2 ODER, nor the reverse.
        {"page 1 ODER, page 2 UND: one page-2 field",
         [](SearchCriteria& c) { c.textAnd = false; c.fileName = QStringLiteral("film"); c.type = QStringLiteral("mkv"); },
         [](CListData&) {}, false},
        {"page 1 UND, page 2 ODER: one page-2 field",
         [](SearchCriteria& c) { c.furtherTextAnd = false; c.fileName = QStringLiteral("film"); c.type = QStringLiteral("mkv"); },
         [](CListData&) {}, true},
    };
    for (const Case& c : cases) {
        // Each case gets fresh criteria, since a flag such as textAnd or invert left over from one
        // case would decide the next.
        SearchCriteria criteria;
        c.criteria(criteria);
        auto e = make(c.entry);
        // EXPECT lets the remaining cases run after a failure, and the name tells which row of the
        // table failed.
        EXPECT_EQ(SearchMatcher(criteria).isFound(*e), c.found) << c.name;
    }
}

TEST(SearchMatcher, UpperCasingKeepsPositions)
{
    // The ß stays one character, where QString::toUpper() would make "SS" of it. The text keeps
    // its 10 characters, so a position found in the upper-cased text is also valid in the
    // original.
    EXPECT_EQ(CArraySuchfeld::upper(u"straße äöü"), QStringLiteral("STRAßE ÄÖÜ"));
    // Split at the semicolons this gives "a", "", "b+c+" and "". The empty parts are dropped, and
    // so is the empty term after the last plus, which leaves A and the pair B, C.
    const CArraySuchfeld parsed = CArraySuchfeld::parse(QStringLiteral("a;;b+c+;"));
    ASSERT_EQ(parsed.size(), 2u);
    EXPECT_EQ(parsed[0].term, QStringLiteral("A"));
    EXPECT_EQ(parsed[1].allTerms, (QStringList{"B", "C"}));
}

TEST(SearchMatcher, ScopesAndTheResultList)
{
    CZelkoraDoc doc;
    doc.setDriveSource({});
    for (const char* d : {"See", "Berg", "See und Berg", "Stadt"}) {
        CListData* e = doc.adoptEntry(make([d](CListData& x) { x.description = QString::fromUtf8(d); }));
        // All start as hidden, so a 0 found later can come from show() alone.
        e->hidden = 1;
    }
    // The rows are entries 2, 3 and 0, an order unlike that of allEntries, so the order of a
    // result tells which list was searched. The pointers are borrowed; the document owns the
    // entries.
    doc.shownEntries = {doc.allEntries[2].get(), doc.allEntries[3].get(), doc.allEntries[0].get()};
    SearchCriteria c;
    c.description = QStringLiteral("See");
    const SearchMatcher matcher(c);
    const auto names = [](const std::vector<CListData*>& rows) {
        QStringList n;
        for (CListData* e : rows)
            n.append(e->description);
        return n;
    };
    EXPECT_EQ(names(matcher.run(doc, SearchMatcher::Scope::AllEntries)), (QStringList{"See", "See und Berg"}));
    EXPECT_EQ(names(matcher.run(doc, SearchMatcher::Scope::ShownRows)), (QStringList{"See und Berg", "See"}));
    // The numbers are rows of shownEntries: row 1 is "Stadt" and row 2 is "See". Taken as
    // positions in allEntries they would be "Berg" and "See und Berg", and the result would
    // differ.
    EXPECT_EQ(names(matcher.run(doc, SearchMatcher::Scope::MarkedRows, {1, 2})), QStringList{"See"});

    // The found rows replace the shown ones in the order of the search, so "Stadt" drops out
    // although it was shown before.
    SearchMatcher::show(doc, matcher.run(doc, SearchMatcher::Scope::AllEntries));
    EXPECT_EQ(names(doc.shownEntries), (QStringList{"See", "See und Berg"}));
    EXPECT_EQ(doc.allEntries[0]->hidden, 0);
    EXPECT_EQ(doc.allEntries[1]->hidden, 1); // not found, stays as it was
    // Everything a search leaves out is hidden, so that "Alle wieder anzeigen" can bring it back.
    for (const auto& e : doc.allEntries) {
        const bool shown = std::find(doc.shownEntries.begin(), doc.shownEntries.end(), e.get()) != doc.shownEntries.end();
        EXPECT_EQ(e->hidden, shown ? 0 : 1) << e->description.toStdString();
    }
}
