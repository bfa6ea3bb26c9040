/*
 * Checks how entries come into the catalogue list and leave it: by drop, by copy, cut and paste,
 * and through the add commands, with the table of file types deciding what is taken. Each fixture
 * test gets a fresh window, and a drop is handed straight to the view as file URLs. Rows appear
 * during the drop itself, while the refresh of the new entries and the report on left-out items
 * are posted, so tests run the event loop before they look at those. Replies to message boxes and
 * dialogs have to be queued before the code that opens them runs.
 */
#include "EntryFixtures.h"
#include "WidgetTestSupport.h"
#include "MediaFixtures.h"
#include "platform/LocalPath.h"
#include "app/SettingsStore.h"
#include "media/MediaInfoLibrary.h"
#include "model/CZelkoraDoc.h"
#include "persistence/ClipboardFormat.h"
#include "model/OleDate.h"
#include "widgets/CatalogList.h"
#include "widgets/CommandTable.h"
#include "widgets/Prompt.h"
#include "media/CDlgDatentypen.h"
#include "window/CDlgDelete.h"
#include "window/CMainFrame.h"
#include "window/CZelkoraView.h"
#include "window/CatalogListModel.h"
#include "window/CatalogTableView.h"
#include "persistence/ProjectFile.h"
#include "widgets/CommandIds.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QFile>
#include <QMessageBox>
#include <QMimeData>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

using namespace zelkora;
using test::media;

namespace {

// Builds the data a file manager would hand over, one file URL per path in the given order. The
// caller owns the result; the tests here put it into a unique_ptr, because acceptDrop gets only a
// plain pointer.
QMimeData* files(const QStringList& paths)
{
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& p : paths)
        urls.append(QUrl::fromLocalFile(p));
    data->setUrls(urls);
    return data;
}

// Gives each test a shown window with the default file types and puts the two settings keys it
// touches back to unset afterwards.
class DropAndClipboard : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Without a stored number of rows the window falls back to the default type table, so
        // ticks made by an earlier test cannot change which files a drop takes. This has to happen
        // before the window is built.
        settings.remove(QStringLiteral("Ini_Filetypen"), QStringLiteral("Anzahl"));
        // The tests of this fixture run with 0; MediaInfoMissing further down writes 1 and expects
        // the message about the missing library.
        settings.writeInt(QStringLiteral("Ini"), QStringLiteral("MediadatenBilden"), 0);
        frame = std::make_unique<CMainFrame>(settings);
        frame->show();
    }
    void TearDown() override
    {
        // What a test added is thrown away, so the document must not count as changed when its
        // window goes.
        frame->document().setModifiedFlag(false);
        // The window goes before the keys are removed, so that anything it still writes on its way
        // out is removed too.
        frame.reset();
        settings.remove(QStringLiteral("Ini"), QStringLiteral("MediadatenBilden"));
        settings.remove(QStringLiteral("Ini_Filetypen"), QStringLiteral("Anzahl"));
    }
    CZelkoraView& view() { return *frame->view(); }
    // Reads the model from the first row to the last, so comparing the result checks the order of
    // the rows and not just their names.
    QStringList rowNames()
    {
        QStringList names;
        for (int r = 0; r < view().model()->rowCount(); ++r)
            names.append(view().model()->entry(r)->fileName);
        return names;
    }
    // Drops the paths on the view and expects them to be accepted. The question about files
    // already in the catalogue comes up inside this call, so its answer must be queued beforehand;
    // the report on types left out comes later, from the event loop.
    void drop(const QStringList& paths)
    {
        std::unique_ptr<QMimeData> data(files(paths));
        EXPECT_TRUE(view().acceptDrop(data.get()));
    }

    // Declared before the frame: members are destroyed in reverse order, so the store outlives the
    // window that was built on it.
    SettingsStore settings;
    std::unique_ptr<CMainFrame> frame;
};

} // namespace

TEST_F(DropAndClipboard, OneFileOfAnyTypeOrSeveralOfTickedTypes)
{
    QSignalSpy added(&view(), &CZelkoraView::filesAdded);
    // TXT is not ticked, yet a file dropped alone is taken whatever its type.
    drop({media("notiz.txt")});
    EXPECT_EQ(rowNames(), QStringList{"notiz.txt"});
    EXPECT_EQ(added.count(), 1);
    // With several files the ticks decide: notiz.txt and film.mkv are left out, which makes the 2
    // files of the report, and clip.mp4 becomes row 1. That notiz.txt is in the list already does
    // not matter here; it is counted for its type.
    drop({media("notiz.txt"), media("clip.mp4"), media("film.mkv")});
    EXPECT_EQ(rowNames(), (QStringList{"notiz.txt", "clip.mp4"}));
    // Only the new row is marked, and the posted refresh dates exactly it; the report after
    // adding names what was walked past for its type.
    EXPECT_EQ(view().markedRows(), std::vector<int>{1});
    // Set up after the drops but before the event loop runs, because both boxes come from posted
    // work: "OK" is for the report, "Ja" for the offer to tick the types.
    test::Answers answers;
    answers.then(QMessageBox::Ok).then(QMessageBox::Yes);
    // Two rounds leave room for work that is itself posted by posted work.
    QApplication::processEvents();
    QApplication::processEvents();
    ASSERT_EQ(answers.boxes().size(), 2u);
    EXPECT_TRUE(answers.boxes()[0].text.contains(
        QStringLiteral("2 Dateien wurden ausgelassen, weil ihr Typ nicht angehakt ist (Kategorie „Dateitypen“).")))
        << answers.boxes()[0].text.toStdString();
    // ... and offers to tick those types: after "Ja" the same drop takes them.
    EXPECT_EQ(answers.boxes()[1].text, QStringLiteral("Dateien der Typen TXT, MKV wurden ausgelassen, weil diese Typen "
                                                      "nicht angehakt sind. Diese Typen anhaken? (Die Dateien dann noch "
                                                      "einmal hinzufügen.)"));
    // With No as the default, a hasty Enter leaves the file types as they were.
    EXPECT_EQ(answers.boxes()[1].defaultButton, QMessageBox::No);
    // Two files again, so the ticks are asked once more; film.mkv gets in only because "Ja" has
    // ticked MKV.
    drop({media("film.mkv"), media("lang.mp4")});
    EXPECT_EQ(rowNames(), (QStringList{"notiz.txt", "clip.mp4", "film.mkv", "lang.mp4"}));
    QApplication::processEvents();
    // Each drop's refresh took the entries it added, the first drop's too, though the second
    // drop had changed the marks before it ran.
    EXPECT_TRUE(view().model()->entry(1)->date.isShown());
    EXPECT_TRUE(view().model()->entry(0)->date.isShown());
    // A drop changes the document, so closing or replacing the project has something to ask about.
    EXPECT_TRUE(frame->document().isModified());
}

// With DVD not ticked (the default) a DVD folder is left out whole and named as one; "Ja" to
// the offer ticks DVD, and the same drop then gives one entry for it.
TEST_F(DropAndClipboard, AFolderWithADvdSetGivesOneEntryOnceDvdIsTicked)
{
    // The replies are queued before the drop, in the order the boxes come: first the report, then
    // the offer.
    test::Answers answers;
    answers.then(QMessageBox::Ok).then(QMessageBox::Yes);
    drop({media("Baum/Urlaub")});
    EXPECT_EQ(rowNames(), QStringList{"c.mov"});
    QApplication::processEvents();
    QApplication::processEvents();
    ASSERT_EQ(answers.boxes().size(), 2u);
    EXPECT_TRUE(answers.boxes()[0].text.contains(QStringLiteral("1 DVD-Ordner wurde ausgelassen (Typ DVD nicht angehakt).")))
        << answers.boxes()[0].text.toStdString();
    // The files inside the DVD folder are not reported by their own types; the folder counts as
    // one item.
    EXPECT_FALSE(answers.boxes()[0].text.contains(QStringLiteral("IFO")));
    EXPECT_EQ(answers.boxes()[1].text, QStringLiteral("Dateien der Typen MP3, MKV, TXT und DVD-Ordner wurden ausgelassen, "
                                                      "weil diese Typen nicht angehakt sind. Diese Typen anhaken? (Die "
                                                      "Dateien dann noch einmal hinzufügen.)"));
    // "Ja" ticks what the question named. IFO and VOB were not in it, so they stay unticked
    // although the DVD folder is made of such files.
    for (const CFileTypenData& row : frame->fileTypes()) {
        if (row.menuText == QLatin1String("DVD"))
            EXPECT_TRUE(row.selected);
        if (row.menuText == QLatin1String("IFO") || row.menuText == QLatin1String("VOB"))
            EXPECT_FALSE(row.selected);
    }
    // A DVD folder dropped alone, with only DVD left unticked: the question names DVD folders.
    for (const CFileTypenData& row : frame->fileTypes()) {
        // The command toggles its tick, so triggering it takes back the one "Ja" has just set.
        // MP3, MKV and TXT stay ticked, which leaves DVD as the only type to ask about.
        if (row.menuText == QLatin1String("DVD"))
            frame->commands()->action(row.commandId)->trigger(); // unticked again
    }
    // A second recorder begins with an empty list of boxes, so the indexes below count from 0
    // again although the first one still exists.
    test::Answers again;
    again.then(QMessageBox::Ok).then(QMessageBox::Yes);
    drop({media("Baum/Urlaub/VIDEO_TS")});
    QApplication::processEvents();
    QApplication::processEvents();
    ASSERT_EQ(again.boxes().size(), 2u);
    EXPECT_EQ(again.boxes()[1].text, QStringLiteral("DVD-Ordner wurden ausgelassen, weil der Typ DVD nicht angehakt ist. "
                                                    "DVD anhaken? (Die Ordner dann noch einmal hinzufügen.)"));
    // The second question was answered with "Ja" as well, so the same folder is now taken.
    drop({media("Baum/Urlaub/VIDEO_TS")});
    EXPECT_EQ(rowNames(), (QStringList{"c.mov", ""}));
    // The folder gives a single row, and the type is what tells it from a file.
    EXPECT_EQ(view().model()->entry(1)->type, QStringLiteral("DVD"));
}

// The dropped paths are worked through in order: clip.mp4 goes into the project that is open, the
// .zkat file ends the list, and film.mkv behind it is not added to either project.
TEST_F(DropAndClipboard, AProjectAmongTheFilesOpensItAndEndsTheList)
{
    QTemporaryDir dir;
    const QString project = dir.filePath(QStringLiteral("Anderes.zkat"));
    {
        // The other project is written by a document of its own, which is gone again before the
        // window opens the file.
        CZelkoraDoc other;
        other.setDriveSource({});
        other.adoptEntry(test::fullEntry(3));
        ASSERT_TRUE(ProjectFile::save(other, project));
    }
    test::Answers answers;
    // Adding clip.mp4 has changed the open project, so opening another one asks about it first;
    // Discard lets the opening go on.
    answers.then(QMessageBox::Discard);
    drop({media("clip.mp4"), project, media("film.mkv")});
    EXPECT_EQ(rowNames(), QStringList{"clip.mp4"}); // added to the old project before it
    // The project opens on the next turn of the event loop.
    QApplication::processEvents();
    EXPECT_EQ(frame->document().pathName(), project);
    // fullEntry builds an entry with the same name for the same number, so a fresh one can stand
    // for what was saved.
    EXPECT_EQ(rowNames(), QStringList{test::fullEntry(3)->fileName});
}

// Takes an entry through the clipboard and back and compares it field by field with a newly built
// twin, not with the row it was copied from.
TEST_F(DropAndClipboard, CopyAndPasteDuplicatesEveryField)
{
    frame->document().setDriveSource({});
    view().addEntry(test::fullEntry(0));
    view().addEntry(test::fullEntry(1));
    view().setMarkedRows({1});
    // The rows were marked from code, so the command states are brought up to date by hand; a
    // QAction that is disabled ignores trigger().
    frame->updateStates();
    frame->commands()->action(cmd::Copy)->trigger();
    const QMimeData* clip = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(clip->hasFormat(ClipboardFormat::mimeType()));
    // Two entries are in the list but one is marked, so one URL goes along for other programs.
    EXPECT_EQ(clip->urls().size(), 1);
    // This is the form GNOME's file manager reads: the word copy on the first line, then the file
    // URLs.
    EXPECT_TRUE(clip->data(QStringLiteral("x-special/gnome-copied-files")).startsWith("copy\nfile://"));

    frame->updateStates();
    ASSERT_TRUE(frame->commands()->action(cmd::Paste)->isEnabled());
    frame->commands()->action(cmd::Paste)->trigger();
    ASSERT_EQ(view().model()->rowCount(), 3);
    // The pasted entry is appended, so it is row 2, behind the two that were there.
    const CListData& copy = *view().model()->entry(2);
    const auto original = test::fullEntry(1);
    original->scenes.sortByBegin(); // the text pane showed the new entry, which sorts its scenes
    EXPECT_EQ(copy.fileName, original->fileName);
    EXPECT_EQ(copy.persons, original->persons);
    // mediaInfo is a pointer, so the contents are compared; comparing the pointers would fail even
    // for a perfect copy.
    EXPECT_EQ(*copy.mediaInfo, *original->mediaInfo);
    EXPECT_EQ(copy.scenes, original->scenes);
    EXPECT_EQ(copy.thumbnailData, original->thumbnailData);
    EXPECT_EQ(copy.geoData.values, original->geoData.values);
    EXPECT_EQ(view().markedRows(), std::vector<int>{2});
    // Paste has to create an entry of its own; the same object in two rows would make an edit of
    // one change the other.
    EXPECT_NE(&copy, view().model()->entry(1));
}

// Reading must stop where the data stops and keep what was complete, whatever number of entries
// the stream claims to hold.
TEST_F(DropAndClipboard, ATruncatedStreamAddsTheEntriesBeforeTheDamage)
{
    auto a = test::fullEntry(0), b = test::fullEntry(1), c = test::fullEntry(2);
    QByteArray stream = ClipboardFormat::write({a.get(), b.get(), c.get()});
    const QByteArray twoOnly = ClipboardFormat::write({a.get(), b.get()});
    // Both streams are alike up to the end of the second record, apart from the count, so the
    // length of the two-entry stream plus 20 leaves just the first 20 bytes of the third record.
    stream.truncate(twoOnly.size() + 20); // the third record is cut short
    // The count is in the first four bytes. Read as a little-endian signed number they now say
    // 2147483647, so a reader that relied on it would run far past the end or ask for far too much
    // memory.
    stream.replace(0, 4, QByteArray("\xFF\xFF\xFF\x7F", 4)); // and the count lies
    auto* data = new QMimeData;
    data->setData(ClipboardFormat::mimeType(), stream);
    // Were the URLs used instead, clip.mp4 would turn up among the rows.
    data->setUrls({QUrl::fromLocalFile(media("clip.mp4"))}); // the program's format wins
    // The clipboard takes ownership of the data, which is why it is not held in a unique_ptr here.
    QApplication::clipboard()->setMimeData(data);
    frame->updateStates();
    frame->commands()->action(cmd::Paste)->trigger();
    EXPECT_EQ(rowNames(), (QStringList{a->fileName, b->fileName}));
}

TEST_F(DropAndClipboard, TheListRefusesItsOwnDrag)
{
    view().addEntry(test::fullEntry(0));
    std::unique_ptr<QMimeData> data(view().model()->mimeData({view().model()->index(0, 0)}));
    ASSERT_TRUE(data->hasFormat(ClipboardFormat::mimeType()));
    EXPECT_EQ(data->urls().size(), 1);
    CatalogTableView* list = view().list();
    // The data as such is welcome, so the refusal below can come only from the mark that the list
    // itself is the source.
    EXPECT_TRUE(list->acceptsDrop(data.get()));
    list->setDragSource(true);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    // Item views get their drag events through the viewport, so the event is sent there and not to
    // the list.
    QApplication::sendEvent(list->viewport(), &enter);
    EXPECT_FALSE(enter.isAccepted());
    list->setDragSource(false);
    // A new event, because the first one already carries its refusal.
    QDragEnterEvent again(QPoint(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &again);
    EXPECT_TRUE(again.isAccepted());
    EXPECT_EQ(again.dropAction(), Qt::CopyAction);
}

// The first half works on the dialog alone and is not confirmed, so it leaves the window's own
// table untouched; the second half goes through the command and does change it.
TEST_F(DropAndClipboard, FileTypeDialogAppendsMissingDefaultsAndRebuildsTheMenu)
{
    CFileTypenDataArray table = CFileTypenDataArray::defaults();
    // The default table has 19 rows. Without the one at index 4 the dialog gets 18, finds MP4
    // missing and appends it, so MP4 ends up as row 18, the last one.
    table.erase(table.begin() + 4); // no MP4
    CDlgDatentypen dlg(table);
    EXPECT_TRUE(dlg.appendedDefaults());
    EXPECT_EQ(dlg.grid()->rowCount(), 19);
    EXPECT_EQ(dlg.grid()->item(18, 1)->text(), QStringLiteral("MP4"));
    dlg.grid()->selectRow(18);
    // true moves the row up, here from 18 to 17.
    dlg.moveSelected(true);
    EXPECT_EQ(dlg.grid()->item(17, 1)->text(), QStringLiteral("MP4"));
    dlg.newRow();
    EXPECT_EQ(dlg.grid()->rowCount(), 20);
    dlg.grid()->item(19, 1)->setText(QStringLiteral("mkv"));
    dlg.grid()->selectRow(0); // AVI
    // With AVI gone from the top, the next row, DVD, moves up to row 0.
    dlg.deleteSelected();
    EXPECT_EQ(dlg.grid()->item(0, 1)->text(), QStringLiteral("DVD"));

    // Through the ribbon: a new row "mkv", confirmed with OK.
    test::Answers answers;
    // The handler runs while the dialog is open and plays the user. Clicking the real OK button
    // sends the input through the dialog's own checks, and the dialog's result is handed back as
    // the answer.
    answers.onDialog<CDlgDatentypen>([](CDlgDatentypen& d) {
        d.newRow();
        d.grid()->item(d.grid()->rowCount() - 1, 1)->setText(QStringLiteral("mkv"));
        d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        return d.result();
    });
    frame->commands()->action(cmd::EditFileTypes)->trigger();
    const CFileTypenDataArray& types = frame->fileTypes();
    // Typed in small letters, the type is kept in capitals, and isAcceptedType finds it in small
    // letters all the same.
    EXPECT_EQ(types.back().menuText, QStringLiteral("MKV"));
    EXPECT_TRUE(types.isAcceptedType(QStringLiteral("mkv")));
    // The rebuilt menu must hold a command for the new row too, under the id stored in that row.
    EXPECT_TRUE(frame->commands()->action(types.back().commandId) != nullptr);
    // The 19 default rows and the new one, written to the settings as soon as the dialog is
    // confirmed.
    EXPECT_EQ(settings.readInt(QStringLiteral("Ini_Filetypen"), QStringLiteral("Anzahl"), 0), 20);
}

// Cut copies first and asks about the removal afterwards, so saying no at that point leaves a
// plain copy behind.
TEST_F(DropAndClipboard, CancellingTheRemovalAfterCutKeepsListAndClipboard)
{
    frame->document().setDriveSource({});
    view().addEntry(test::fullEntry(0));
    view().addEntry(test::fullEntry(1));
    view().setMarkedRows({0});
    frame->updateStates();
    test::Answers answers;
    answers.onDialog<CDlgDelete>([](CDlgDelete& dlg) {
        dlg.reject();
        return dlg.result();
    });
    frame->commands()->action(cmd::Cut)->trigger();
    EXPECT_EQ(view().model()->rowCount(), 2);
    // Starts as false, so the check below passes only if read reports that it reached a proper
    // end.
    bool complete = false;
    const auto onClipboard = ClipboardFormat::read(
        QApplication::clipboard()->mimeData()->data(ClipboardFormat::mimeType()), &complete);
    ASSERT_EQ(onClipboard.size(), 1u);
    EXPECT_TRUE(complete);
    EXPECT_EQ(onClipboard[0]->fileName, view().model()->entry(0)->fileName);
}

// What a drop leaves out is listed in one box once the adding is done; names that are not UTF-8
// arrive as percent-encoded bytes and are taken exactly.
TEST_F(DropAndClipboard, SkippedItemsAreListedAndEveryNameIsTaken)
{
    test::Answers answers;
    QTemporaryDir dir;
    // The byte FF does not occur in valid UTF-8, so this name cannot pass through ordinary text
    // conversion without being changed. The path is therefore put together as bytes.
    const QByteArray raw = QFile::encodeName(dir.path()) + "/b\xff.mp4";
    ASSERT_TRUE(QFile::copy(media("clip.mp4"), dir.filePath(QStringLiteral("a.mp4"))));
    // The copy is made under a plain name and then renamed with the C function, which takes the
    // bytes as they are.
    ASSERT_EQ(::rename(QFile::encodeName(dir.filePath(QStringLiteral("a.mp4"))).constData(), raw.constData()), 0);
    const QString missing = dir.filePath(QStringLiteral("weg.mp4"));

    auto data = std::make_unique<QMimeData>();
    // toPercentEncoding leaves the slashes alone and turns the odd byte into %FF; fromEncoded
    // takes that over without reading it as text.
    data->setUrls({QUrl::fromEncoded("file://" + raw.toPercentEncoding("/")), QUrl::fromLocalFile(missing)});
    EXPECT_TRUE(view().acceptDrop(data.get()));
    QApplication::processEvents();
    QApplication::processEvents();
    ::unlink(raw.constData());

    ASSERT_EQ(view().model()->rowCount(), 1);
    // Turning the entry's path back into bytes must give exactly the name on disk, or the file
    // could not be opened later.
    EXPECT_EQ(LocalPath::encode(view().model()->entry(0)->fullPath()), raw);
    const std::vector<Prompt::Request>& boxes = answers.boxes();
    // No type was left out and no file was known already, so the missing file's box is the only
    // one.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, QMessageBox::Warning);
    EXPECT_TRUE(boxes[0].text.endsWith(QStringLiteral("„%1“ gibt es nicht.").arg(missing))) << boxes[0].text.toStdString();
}

// Without the MediaInfo library the user is told once why the properties stay empty.
TEST(MediaInfoMissing, IsToldOncePerSession)
{
    SettingsStore settings;
    settings.writeInt(QStringLiteral("Ini"), QStringLiteral("MediadatenBilden"), 1);
    // No library has this name, so loading fails. The library object is shared by the whole
    // process, which is why the test unloads it again at the end.
    MediaInfoLibrary::instance().load(QStringLiteral("libgibt-es-nicht.so.0"));
    ASSERT_FALSE(MediaInfoLibrary::instance().isAvailable());
    test::Answers answers;
    {
        CMainFrame frame(settings);
        frame.show();
        // Both files are dropped one after the other, each with its own refresh; a message per
        // refresh would make two boxes.
        for (const char* name : {"clip.mp4", "lang.mp4"}) {
            std::unique_ptr<QMimeData> data(files({media(name)}));
            EXPECT_TRUE(frame.view()->acceptDrop(data.get()));
            QApplication::processEvents();
            QApplication::processEvents();
        }
        EXPECT_EQ(frame.view()->model()->rowCount(), 2);
        // A missing library costs only the properties: the second file is still added and found on
        // disk.
        EXPECT_EQ(frame.view()->model()->entry(1)->fileExists, 1);
        frame.document().setModifiedFlag(false);
    }
    MediaInfoLibrary::instance().unload();
    settings.remove(QStringLiteral("Ini"), QStringLiteral("MediadatenBilden"));
    const std::vector<Prompt::Request>& boxes = answers.boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, MediaInfoLibrary::missingText());
    EXPECT_TRUE(boxes[0].text.contains(QStringLiteral("libmediainfo0v5")));
}

// A folder dropped again brings only its new files and says how many it left out; asked to,
// it takes them again. The same way "Dateien hinzufügen …" and "Ordner hinzufügen …" go, from
// the file dialog; the empty list tells a newcomer how videos come in.
TEST_F(DropAndClipboard, KnownFilesAreLeftOutUnlessAskedAndTheAddCommandsGoTheSameWay)
{
    EXPECT_EQ(view().list()->emptyHint(),
              QStringLiteral("Videos oder Ordner hierher ziehen oder „Dateien hinzufügen …“ wählen"));
    QTemporaryDir dir;
    for (const char* name : {"a.mp4", "b.mp4"})
        QFile::copy(media("clip.mp4"), dir.filePath(QString::fromLatin1(name)));
    drop({dir.path()});
    EXPECT_EQ(rowNames(), (QStringList{"a.mp4", "b.mp4"}));
    EXPECT_TRUE(view().list()->emptyHint().isEmpty());

    // The folder now holds three files, two of them known, so the next drop adds one and asks
    // about two.
    QFile::copy(media("clip.mp4"), dir.filePath(QStringLiteral("c.mp4")));
    {
        test::Answers answers;
        answers.then(QMessageBox::No);
        drop({dir.path()});
        ASSERT_EQ(answers.boxes().size(), 1u);
        EXPECT_EQ(answers.boxes()[0].text, QStringLiteral("2 Dateien sind schon im Katalog und wurden nicht noch "
                                                          "einmal aufgenommen.\n\nSollen sie trotzdem noch einmal "
                                                          "aufgenommen werden?"));
        EXPECT_EQ(answers.boxes()[0].defaultButton, QMessageBox::No);
        EXPECT_EQ(rowNames(), (QStringList{"a.mp4", "b.mp4", "c.mp4"}));
        // Only the new row is marked, not the rows of the files that were known already.
        EXPECT_EQ(view().markedRows(), std::vector<int>{2});
    }
    {
        test::Answers answers;
        answers.then(QMessageBox::Yes);
        // A file dropped alone passes whatever its type, but it is still checked against the
        // catalogue. "Ja" then adds a second row for the same file.
        drop({dir.filePath(QStringLiteral("a.mp4"))});
        EXPECT_TRUE(answers.lastText().startsWith(
            QStringLiteral("1 Datei ist schon im Katalog und wurde nicht noch einmal aufgenommen.")));
        EXPECT_EQ(rowNames(), (QStringList{"a.mp4", "b.mp4", "c.mp4", "a.mp4"}));
    }

    // The commands: a file, then a folder, chosen in the file dialog.
    QTemporaryDir other;
    QFile::copy(media("clip.mp4"), other.filePath(QStringLiteral("d.mp4")));
    QDir(other.path()).mkdir(QStringLiteral("neu"));
    QFile::copy(media("clip.mp4"), other.filePath(QStringLiteral("neu/e.mp4")));
    test::Answers answers;
    // The handler sets up the dialog as a user would and returns Accepted itself, without pressing
    // a button; the command then reads the selection from the dialog.
    answers.onDialog<QFileDialog>([&](QFileDialog& d) {
        EXPECT_EQ(d.fileMode(), QFileDialog::ExistingFiles);
        d.setDirectory(other.path());
        d.selectFile(QStringLiteral("d.mp4"));
        return int(QDialog::Accepted);
    });
    frame->commands()->action(cmd::AddFiles)->trigger();
    EXPECT_EQ(rowNames().last(), QStringLiteral("d.mp4"));
    // The handler for the same kind of dialog is registered anew, now for the folder command,
    // which has to ask for a directory.
    answers.onDialog<QFileDialog>([&](QFileDialog& d) {
        EXPECT_EQ(d.fileMode(), QFileDialog::Directory);
        d.setDirectory(other.filePath(QStringLiteral("neu")));
        return int(QDialog::Accepted);
    });
    frame->commands()->action(cmd::AddFolder)->trigger();
    EXPECT_EQ(rowNames().last(), QStringLiteral("e.mp4"));
    // Four rows from the drops, one from the file command and one from the folder command.
    EXPECT_EQ(rowNames().size(), 6);
}

TEST_F(DropAndClipboard, TheRefreshAfterAddingTakesTheAddedEntriesWhateverIsMarkedMeanwhile)
{
    QTemporaryDir dir;
    for (const char* name : {"alt1.mp4", "alt2.mp4", "neu1.mp4", "neu2.mp4"})
        QFile::copy(media("clip.mp4"), dir.filePath(QString::fromLatin1(name)));
    // The refresh of these two runs to its end first, so it cannot overwrite the dates set by hand
    // below.
    drop({dir.filePath(QStringLiteral("alt1.mp4")), dir.filePath(QStringLiteral("alt2.mp4"))});
    QApplication::processEvents();
    QApplication::processEvents();
    // The files were copied just now, so a date in 2000 shows at once whether a refresh has
    // touched an entry.
    const OleDate kept = OleDate::fromDateTime(QDateTime(QDate(2000, 1, 1), QTime(12, 0)));
    std::vector<CListData*> old = {view().model()->entry(0), view().model()->entry(1)};
    for (CListData* e : old)
        e->date = kept;

    // Through the kit's interface, as every area adds; the refresh is posted.
    CatalogList& list = view();
    std::unique_ptr<QMimeData> data(files({dir.filePath(QStringLiteral("neu1.mp4")), dir.filePath(QStringLiteral("neu2.mp4"))}));
    ASSERT_TRUE(list.acceptDrop(data.get()));
    ASSERT_EQ(list.markedCount(), 2);
    // The added entries are noted while they are still marked; afterwards the marks no longer lead
    // to them.
    const std::vector<CListData*> added = list.markedEntries();
    // Before it runs, the user marks the old rows instead.
    EXPECT_EQ(list.markEntries(old), 0);
    QApplication::processEvents();
    QApplication::processEvents();

    for (CListData* e : added)
        EXPECT_EQ(e->date, OleDate::fromDateTime(LocalPath::lastModified(e->fullPath()))) << e->fileName.toStdString();
    for (CListData* e : old)
        EXPECT_EQ(e->date, kept) << e->fileName.toStdString();
    // The refresh works on its own list of entries and leaves the user's marks alone.
    EXPECT_EQ(list.markedEntries(), old);
}
