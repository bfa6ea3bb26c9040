#include "EntryFixtures.h"
#include "annotation/GroupTexts.h"
#include "annotation/Replacement.h"
#include "history/ChangeRecorder.h"
#include "history/EntrySetStep.h"
#include "history/UndoHistory.h"
#include "history/UndoStep.h"
#include "model/CZelkoraDoc.h"
#include "persistence/JsonText.h"
#include "persistence/ProjectJson.h"

#include "platform/TrashCan.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace zelkora;

namespace {

// The whole project as zkat dumps it, entry by entry in file order, and the shown rows.
QByteArray dump(CZelkoraDoc& doc)
{
    QByteArray out;
    for (const auto& e : doc.allEntries) {
        JsonText json;
        ProjectJson::writeEntry(json, *e);
        out += json.take() + '\n';
    }
    for (const CListData* e : doc.shownEntries)
        out += e->fileName.toUtf8() + ';';
    return out;
}

std::unique_ptr<CZelkoraDoc> docOf(int n)
{
    auto doc = std::make_unique<CZelkoraDoc>();
    doc->setDriveSource({});
    for (int i = 0; i < n; ++i) {
        CListData* e = doc->adoptEntry(test::fullEntry(i));
        doc->shownEntries.push_back(e);
    }
    return doc;
}

std::vector<CListData*> rowsOf(CZelkoraDoc& doc, std::vector<int> rows)
{
    std::vector<CListData*> entries;
    for (int r : rows)
        entries.push_back(doc.shownEntries[size_t(r)]);
    return entries;
}

} // namespace

// Each kind of step done, undone and redone: the dump is byte for byte the one before, and
// the one after.
TEST(UndoHistory, EveryKindOfStepIsTakenBackAndDoneAgain)
{
    using Change = std::function<void(CZelkoraDoc&, UndoHistory&)>;
    const struct
    {
        const char* name;
        Change change;
    } cases[] = {
        {"Ersetzen in Orte",
         [](CZelkoraDoc& doc, UndoHistory& h) {
             ChangeRecorder rec(&h, QStringLiteral("Ersetzen"), Replacement::touchedFields(Replacement::Places));
             const auto entries = rowsOf(doc, {0, 1, 2, 3});
             rec.before(entries);
             Replacement::replace(doc, entries, Replacement::Places, QStringLiteral("dover"), QStringLiteral("Folkestone"));
             EXPECT_EQ(rec.commit(), 4u);
         }},
        {"Seriennummer",
         [](CZelkoraDoc& doc, UndoHistory& h) {
             ChangeRecorder rec(&h, QStringLiteral("Verschieben"), Replacement::touchedFields(Replacement::Serial));
             const auto entries = rowsOf(doc, {1});
             rec.before(entries);
             Replacement::replace(doc, entries, Replacement::Serial, QStringLiteral("2882343477"), QStringLiteral("12"));
             EXPECT_EQ(rec.commit(), 1u);
         }},
        {"Gruppentexte",
         [](CZelkoraDoc& doc, UndoHistory& h) {
             ChangeRecorder rec(&h, QStringLiteral("Gruppentexte"), EntryFields::Texts);
             const auto entries = rowsOf(doc, {2, 4});
             rec.before(entries);
             GroupTexts::Change change;
             change.texts[0] = QStringLiteral("neu");
             change.origin = 3;
             GroupTexts::apply(doc, entries, change, GroupTexts::Mode::Append);
             EXPECT_EQ(rec.commit(), 2u);
         }},
        {"Miniaturbilder, Geodaten und Eigenschaften",
         [](CZelkoraDoc& doc, UndoHistory& h) {
             ChangeRecorder rec(&h, QStringLiteral("Miniaturbilder"), EntryFields::Thumbnail | EntryFields::GeoData
                                                                            | EntryFields::MediaInfo);
             rec.before(rowsOf(doc, {0, 1, 2}));
             doc.shownEntries[0]->setThumbnail(QByteArray(300, 'j'));
             doc.shownEntries[1]->geoData.values.clear();
             doc.shownEntries[2]->mediaInfo->width = 640; // row 2 changes one field of its record
             EXPECT_EQ(rec.commit(), 3u);
         }},
        {"Entfernen",
         [](CZelkoraDoc& doc, UndoHistory& h) {
             const std::vector<CListData*> gone = rowsOf(doc, {1, 4});
             auto places = EntrySetStep::placesOf(doc, gone);
             std::vector<std::unique_ptr<CListData>> owned;
             for (auto& e : doc.allEntries) {
                 if (e.get() == gone[0] || e.get() == gone[1])
                     owned.push_back(std::move(e));
             }
             std::erase(doc.allEntries, nullptr);
             std::erase_if(doc.shownEntries, [&](CListData* e) { return e == gone[0] || e == gone[1]; });
             doc.noteRemovals();
             h.push(std::make_unique<EntrySetStep>(QStringLiteral("Entfernen"), EntrySetStep::Removed, std::move(places),
                                                   std::move(owned)));
         }},
        {"Hinzufügen",
         [](CZelkoraDoc& doc, UndoHistory& h) {
             std::vector<CListData*> added;
             for (int i = 10; i < 12; ++i) {
                 added.push_back(doc.adoptEntry(test::fullEntry(i)));
                 doc.shownEntries.insert(doc.shownEntries.begin() + 1, added.back());
             }
             h.push(std::make_unique<EntrySetStep>(QStringLiteral("Hinzufügen"), EntrySetStep::Added,
                                                   EntrySetStep::placesOf(doc, added),
                                                   std::vector<std::unique_ptr<CListData>>{}));
         }},
    };
    for (const auto& c : cases) {
        auto doc = docOf(5);
        UndoHistory history(*doc);
        const QByteArray before = dump(*doc);
        c.change(*doc, history);
        const QByteArray after = dump(*doc);
        ASSERT_NE(after, before) << c.name;
        ASSERT_TRUE(history.canUndo()) << c.name;
        history.undo();
        EXPECT_EQ(dump(*doc), before) << c.name;
        EXPECT_TRUE(history.canRedo());
        history.redo();
        EXPECT_EQ(dump(*doc), after) << c.name;
        history.undo();
        history.undo(); // nothing more to take back
        EXPECT_EQ(dump(*doc), before) << c.name;
    }
}

// A step that nothing changed is none; several steps are taken back newest first.
TEST(UndoHistory, StepsInTurnAndNothingForNoChange)
{
    auto doc = docOf(3);
    UndoHistory history(*doc);
    ChangeRecorder none(&history, QStringLiteral("Ersetzen"), EntryFields::Description);
    none.before(rowsOf(*doc, {0, 1, 2}));
    EXPECT_EQ(none.commit(), 0u);
    EXPECT_FALSE(history.canUndo());

    const QByteArray start = dump(*doc);
    for (const char* text : {"eins", "zwei"}) {
        ChangeRecorder rec(&history, QString::fromUtf8(text), EntryFields::Description);
        rec.before(doc->shownEntries[0]);
        doc->shownEntries[0]->description = QString::fromUtf8(text);
        rec.commit();
    }
    EXPECT_EQ(history.undoName(), QStringLiteral("zwei"));
    history.undo();
    EXPECT_EQ(doc->shownEntries[0]->description, QStringLiteral("eins"));
    EXPECT_EQ(history.redoName(), QStringLiteral("zwei"));
    history.undo();
    EXPECT_EQ(dump(*doc), start);
    // A new change drops what was undone.
    ChangeRecorder rec(&history, QStringLiteral("drei"), EntryFields::Description);
    rec.before(doc->shownEntries[1]);
    doc->shownEntries[1]->description = QStringLiteral("drei");
    rec.commit();
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.size(), 1u);
}

// The modified flag follows the history back to the saved state, but not over a change that
// is no step.
TEST(UndoHistory, ModifiedFlagFollowsTheSavedState)
{
    auto doc = docOf(2);
    UndoHistory history(*doc);
    const auto change = [&](const char* text) {
        ChangeRecorder rec(&history, QString::fromUtf8(text), EntryFields::Description);
        rec.before(doc->shownEntries[0]);
        doc->shownEntries[0]->description = QString::fromUtf8(text);
        doc->setModifiedFlag(true);
        rec.commit();
    };
    change("a");
    EXPECT_TRUE(doc->isModified());
    history.undo();
    EXPECT_FALSE(doc->isModified()); // back at the opened state
    history.redo();
    EXPECT_TRUE(doc->isModified());
    doc->setModifiedFlag(false); // saved here
    history.markSaved();
    change("b");
    history.undo();
    EXPECT_FALSE(doc->isModified());
    history.undo();
    EXPECT_TRUE(doc->isModified()); // before the save
    history.redo();
    EXPECT_FALSE(doc->isModified());

    doc->shownEntries[1]->persons = QStringLiteral("ohne Schritt");
    doc->setModifiedFlag(true); // a change the history does not know
    history.redo();
    history.undo();
    EXPECT_TRUE(doc->isModified()); // the saved state is not reached again

    // The same when the step taken right after the outside change is an undo: coming back to
    // the saved place does not make the project look saved.
    history.clear();
    doc->setModifiedFlag(false);
    history.markSaved();
    change("c");
    history.undo();
    EXPECT_FALSE(doc->isModified());
    history.redo();
    doc->shownEntries[1]->persons = QStringLiteral("wieder ohne Schritt");
    doc->setModifiedFlag(true);
    history.undo();
    EXPECT_TRUE(doc->isModified());
    history.redo();
    history.undo();
    EXPECT_TRUE(doc->isModified());
}

// Beyond the number of steps, and beyond the memory limit, the oldest steps go.
TEST(UndoHistory, LimitsDropTheOldestSteps)
{
    auto doc = docOf(1);
    UndoHistory history(*doc);
    history.setLimits(3, UndoHistory::kDefaultBytes);
    for (int i = 0; i < 5; ++i) {
        ChangeRecorder rec(&history, QString::number(i), EntryFields::Thumbnail);
        rec.before(doc->shownEntries[0]);
        doc->shownEntries[0]->setThumbnail(QByteArray(100'000, char('a' + i)));
        rec.commit();
    }
    EXPECT_EQ(history.size(), 3u);
    int undone = 0;
    while (history.undo())
        ++undone;
    EXPECT_EQ(undone, 3);
    EXPECT_EQ(doc->shownEntries[0]->thumbnailData, QByteArray(100'000, 'b'));

    history.clear();
    history.setLimits(100, 500'000); // two steps of 200 KB each fit, a third does not
    for (int i = 0; i < 4; ++i) {
        ChangeRecorder rec(&history, QString::number(i), EntryFields::Thumbnail);
        rec.before(doc->shownEntries[0]);
        doc->shownEntries[0]->setThumbnail(QByteArray(100'000, char('k' + i)));
        rec.commit();
    }
    EXPECT_EQ(history.size(), 2u);
    EXPECT_LE(history.bytes(), 500'000);

    // Exactly at the limit both steps stay; a step that alone is beyond it is kept (it is the
    // only way back), everything older goes.
    history.clear();
    const auto step = [&](char c, int size) {
        ChangeRecorder rec(&history, QString(QLatin1Char(c)), EntryFields::Thumbnail);
        rec.before(doc->shownEntries[0]);
        doc->shownEntries[0]->setThumbnail(QByteArray(size, c));
        rec.commit();
    };
    step('x', 100'000);
    const qint64 one = history.bytes();
    history.clear();
    history.setLimits(100, 2 * one);
    step('y', 100'000);
    step('z', 100'000);
    EXPECT_EQ(history.size(), 2u);
    EXPECT_EQ(history.bytes(), 2 * one);
    history.setLimits(100, one / 4);
    EXPECT_EQ(history.size(), 1u);
    step('w', 100'000);
    EXPECT_EQ(history.size(), 1u);
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(doc->shownEntries[0]->thumbnailData, QByteArray(100'000, 'z'));
}

// Rows removed from a list sorted against the file order (here backwards) come back at their
// rows, and the entries at their places in the file.
TEST(UndoHistory, RowsRemovedFromASortedListComeBackInFileOrder)
{
    auto doc = docOf(6);
    std::reverse(doc->shownEntries.begin(), doc->shownEntries.end());
    const QByteArray before = dump(*doc);
    const std::vector<CListData*> gone = rowsOf(*doc, {0, 2, 3}); // entries 5, 3 and 2
    EntrySetStep step(QStringLiteral("Entfernen"), EntrySetStep::Removed, EntrySetStep::placesOf(*doc, gone), {});
    step.redo(*doc);
    ASSERT_EQ(doc->allEntries.size(), 3u);
    ASSERT_EQ(doc->shownEntries.size(), 3u);
    step.undo(*doc);
    EXPECT_EQ(dump(*doc), before);
}

// Files a removal moved into the Trash come back with undo and go again with redo, each step
// telling nothing; a file whose place is taken stays in the Trash, is named, and redo leaves the
// file that now stands there alone.
TEST(UndoHistory, FilesInTheTrashComeBackAndGoAgain)
{
    QTemporaryDir dir;
    auto doc = docOf(2);
    const std::vector<CListData*> gone = rowsOf(*doc, {0, 1});
    std::vector<TrashCan::Moved> trashed;
    for (const char* name : {"a.mp4", "b.mp4"}) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(name);
        file.close();
        TrashCan::Moved moved;
        QString error;
        ASSERT_TRUE(TrashCan::moveToTrash(path, &moved, &error)) << error.toStdString();
        trashed.push_back(moved);
    }
    EntrySetStep step(QStringLiteral("Entfernen"), EntrySetStep::Removed, EntrySetStep::placesOf(*doc, gone), {});
    step.redo(*doc);
    step.setTrashed(trashed);
    const auto content = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    step.undo(*doc);
    EXPECT_TRUE(step.problems().isEmpty());
    EXPECT_EQ(content(dir.filePath(QStringLiteral("a.mp4"))), "a.mp4");
    EXPECT_EQ(content(dir.filePath(QStringLiteral("b.mp4"))), "b.mp4");
    step.redo(*doc);
    EXPECT_TRUE(step.problems().isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("a.mp4"))));
    // Another file where b.mp4 was.
    QFile other(dir.filePath(QStringLiteral("b.mp4")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("neu");
    other.close();
    step.undo(*doc);
    ASSERT_EQ(step.problems().size(), 1);
    EXPECT_TRUE(step.problems()[0].contains(QStringLiteral("bleibt im Papierkorb")));
    EXPECT_EQ(content(dir.filePath(QStringLiteral("a.mp4"))), "a.mp4");
    step.redo(*doc);
    EXPECT_TRUE(step.problems().isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("a.mp4"))));
    EXPECT_EQ(content(dir.filePath(QStringLiteral("b.mp4"))), "neu"); // not ours: it stays
    step.undo(*doc);
    EXPECT_EQ(content(dir.filePath(QStringLiteral("a.mp4"))), "a.mp4");
}
