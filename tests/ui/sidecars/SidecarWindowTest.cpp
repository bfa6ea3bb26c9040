/*
 * Runs the NFO and XMP commands of the main window on two copied clips and compares the files on
 * disk and the entries' fields after each step. The steps build on one another: the export leaves
 * one NFO it wrote and one written by hand, the import reads both, and the undo takes the import
 * back before the XMP export. Message boxes are answered from a queue in the order they appear, so
 * each block also checks how many there were.
 */
#include "MediaFixtures.h"
#include "WidgetTestSupport.h"
#include "app/SettingsStore.h"
#include "model/CZelkoraDoc.h"
#include "persistence/ProjectFile.h"
#include "widgets/CommandIds.h"
#include "widgets/CommandTable.h"
#include "widgets/JobRunner.h"
#include "window/CMainFrame.h"
#include "window/CZelkoraView.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zelkora;

// "Als NFO-Dateien exportieren" beside the marked videos, keeping an NFO that is there when the
// user says "Nein"; "Texte aus NFO-Dateien übernehmen" fills the empty fields in one step that
// "Rückgängig" takes back; "Als XMP-Dateien exportieren" writes digiKam's names.
TEST(SidecarWindow, NfoOutAndBackInAndXmp)
{
    QTemporaryDir dir;
    CZelkoraDoc doc;
    doc.setDriveSource({});
    for (const char* name : {"a.mp4", "b.mp4"}) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile::copy(test::media("clip.mp4"), path);
        CListData* e = doc.adoptEntry(doc.createFileEntry(path));
        e->description = QStringLiteral("Text von %1").arg(QString::fromLatin1(name));
        e->persons = QStringLiteral("Anna\r\nOtto");
    }
    const QString project = dir.filePath(QStringLiteral("p.zkat"));
    ASSERT_TRUE(ProjectFile::save(doc, project));
    // Its plot differs from the description of b.mp4, so the text tells later whether the export
    // overwrote the file and where the import took its value from.
    QFile mine(dir.filePath(QStringLiteral("b.nfo")));
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
    mine.write("<movie><plot>von Hand</plot></movie>");
    mine.close();

    SettingsStore settings;
    CMainFrame frame(settings);
    frame.show();
    ASSERT_TRUE(frame.openProject(project));
    frame.jobs().waitAll();
    // Marks both rows: the 1 is not a row index, as the export goes on to deal with a.nfo and
    // b.nfo alike.
    frame.view()->markRows(1);
    frame.updateStates();
    {
        test::Answers answers;
        // No keeps the existing b.nfo, Ok closes the report; that leaves a.nfo as the one file
        // written.
        answers.then(QMessageBox::No).then(QMessageBox::Ok);
        frame.commands()->action(cmd::ExportNfo)->trigger();
        ASSERT_EQ(answers.boxes().size(), 2u);
        EXPECT_TRUE(answers.boxes()[0].text.contains(QStringLiteral("1 NFO-Datei gibt es schon"))) << answers.boxes()[0].text.toStdString();
        EXPECT_TRUE(answers.boxes()[1].text.startsWith(QStringLiteral("1 NFO-Datei geschrieben."))) << answers.boxes()[1].text.toStdString();
    }
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("a.nfo"))));
    ASSERT_TRUE(mine.open(QIODevice::ReadOnly));
    EXPECT_EQ(mine.readAll(), "<movie><plot>von Hand</plot></movie>");
    mine.close();

    // These pointers are used until after the undo, so import and undo have to change the entries
    // in place.
    CListData* a = frame.document().shownEntries[0];
    CListData* b = frame.document().shownEntries[1];
    a->description.clear();
    // Differs from the Anna and Otto exported to a.nfo, so an overwritten field would show.
    a->persons = QStringLiteral("Eva");
    b->description.clear();
    {
        test::Answers answers;
        answers.then(QMessageBox::No).then(QMessageBox::Ok);
        frame.commands()->action(cmd::ImportNfo)->trigger();
        ASSERT_EQ(answers.boxes().size(), 2u);
        // Both entries count as changed, since each had an empty description to fill.
        EXPECT_EQ(answers.boxes()[1].text, QStringLiteral("2 NFO-Dateien gelesen, 2 Einträge geändert."));
    }
    EXPECT_EQ(a->description, QStringLiteral("Text von a.mp4"));
    EXPECT_EQ(a->persons, QStringLiteral("Eva")); // not empty: kept
    EXPECT_EQ(b->description, QStringLiteral("von Hand"));
    frame.commands()->refresh();
    QAction* undo = frame.commands()->action(cmd::EditUndo);
    EXPECT_TRUE(undo->toolTip().contains(QStringLiteral("Texte aus NFO-Dateien (2"))) << undo->toolTip().toStdString();
    // A single trigger has to clear both descriptions again.
    undo->trigger();
    EXPECT_TRUE(a->description.isEmpty());
    EXPECT_TRUE(b->description.isEmpty());

    frame.view()->markRows(1);
    frame.updateStates();
    {
        test::Answers answers;
        answers.then(QMessageBox::Ok);
        frame.commands()->action(cmd::ExportXmp)->trigger();
        ASSERT_EQ(answers.boxes().size(), 1u);
        EXPECT_TRUE(answers.boxes()[0].text.startsWith(QStringLiteral("2 XMP-Dateien geschrieben."))) << answers.boxes()[0].text.toStdString();
    }
    // The XMP name is appended to the whole file name, whereas the NFO name replaces the
    // extension: a.mp4.xmp, but a.nfo.
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("a.mp4.xmp"))));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("b.mp4.xmp"))));
    frame.document().setModifiedFlag(false);
}
