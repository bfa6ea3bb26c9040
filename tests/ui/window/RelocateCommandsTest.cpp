#include "MediaFixtures.h"
#include "QtPrinters.h"
#include "WidgetTestSupport.h"
#include "app/SettingsStore.h"
#include "media/MediaInfoLibrary.h"
#include "model/CListData.h"
#include "model/CZelkoraDoc.h"
#include "widgets/CommandIds.h"
#include "widgets/CommandTable.h"
#include "widgets/JobRunner.h"
#include "window/CMainFrame.h"
#include "window/CZelkoraView.h"
#include "duplicates/DuplicatesDialog.h"
#include "relocate/NewFilesDialog.h"
#include "window/CatalogListModel.h"
#include "model/CMediaInfoData.h"
#include "relocate/RelocateDialog.h"
#include "relocate/SearchFoldersDialog.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QTableWidget>
#include <QTreeWidget>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

using namespace zelkora;

// A folder of two clips added, then moved: "Verschobene Dateien suchen" asks where to search,
// shows its proposals and moves the entries in one step that "Rückgängig" takes back; "Neue
// Dateien suchen" then finds a clip put beside them and adds it as a drop would.
TEST(RelocateCommands, MovedFilesFoundAndNewFilesAdded)
{
    MediaInfoLibrary::ensureUtf8CType();
    if (MediaInfoLibrary::instance().load() < 0)
        GTEST_SKIP() << "libmediainfo is not installed";
    SettingsStore settings;
    settings.writeInt(QStringLiteral("Ini"), QStringLiteral("MediadatenBilden"), 1);
    QTemporaryDir dir;
    const QString old = dir.filePath(QStringLiteral("alt/Urlaub"));
    QDir().mkpath(old);
    QFile::copy(test::media("clip.mp4"), old + QStringLiteral("/a.mp4"));
    QFile::copy(test::media("lang.mp4"), old + QStringLiteral("/b.mp4"));
    auto frame = std::make_unique<CMainFrame>(settings);
    frame->show();
    CZelkoraView& view = *frame->view();
    QMimeData dropped;
    dropped.setUrls({QUrl::fromLocalFile(old)});
    view.acceptDrop(&dropped);
    QApplication::processEvents();
    frame->jobs().waitAll();
    QApplication::processEvents();
    ASSERT_EQ(frame->document().allEntries.size(), 2u);
    frame->document().allEntries[0]->description = QStringLiteral("Am Strand");

    QDir().mkpath(dir.filePath(QStringLiteral("neu")));
    ASSERT_TRUE(QDir().rename(old, dir.filePath(QStringLiteral("neu/Ferien"))));
    test::Answers answers;
    answers.onDialog<SearchFoldersDialog>([&](SearchFoldersDialog& d) {
        // Proposed on the system's disk: the folder above the nearest one that still exists
        // (its siblings are searched too).
        EXPECT_EQ(d.folders(), QStringList{QDir::cleanPath(dir.path())}) << d.folders().join(QLatin1Char(' ')).toStdString();
        d.addFolder(dir.filePath(QStringLiteral("neu")));
        return int(QDialog::Accepted);
    });
    answers.onDialog<RelocateDialog>([&](RelocateDialog& d) {
        QTableWidget* table = d.table();
        EXPECT_EQ(table->rowCount(), 2);
        EXPECT_EQ(table->item(0, 1)->text(), old + QStringLiteral("/a.mp4"));
        EXPECT_EQ(table->item(0, 2)->text(), dir.filePath(QStringLiteral("neu/Ferien/a.mp4")));
        EXPECT_EQ(table->item(0, 3)->text(), QStringLiteral("gleicher Name und Größe"));
        EXPECT_EQ(table->item(1, 0)->checkState(), Qt::Checked);
        table->item(1, 0)->setCheckState(Qt::Unchecked); // b.mp4 stays where it was
        return int(QDialog::Accepted);
    });
    frame->commands()->action(cmd::RelocateFiles)->trigger();
    const auto& entries = frame->document().allEntries;
    EXPECT_EQ(entries[0]->fullPath(), dir.filePath(QStringLiteral("neu/Ferien/a.mp4")));
    EXPECT_EQ(entries[0]->description, QStringLiteral("Am Strand"));
    EXPECT_EQ(entries[1]->fullPath(), old + QStringLiteral("/b.mp4"));
    frame->commands()->action(cmd::EditUndo)->trigger();
    EXPECT_EQ(entries[0]->fullPath(), old + QStringLiteral("/a.mp4"));
    frame->commands()->action(cmd::EditRedo)->trigger();
    EXPECT_EQ(entries[0]->fullPath(), dir.filePath(QStringLiteral("neu/Ferien/a.mp4")));

    QFile::copy(test::media("clip.mp4"), dir.filePath(QStringLiteral("neu/Ferien/c.mp4")));
    answers.onDialog<NewFilesDialog>([&](NewFilesDialog& d) -> int {
        // a.mp4 is in the catalogue; b.mp4 is not (its entry names the old place): the user
        // leaves it out.
        EXPECT_EQ(d.tickedPaths(), (QStringList{dir.filePath(QStringLiteral("neu/Ferien/b.mp4")),
                                                dir.filePath(QStringLiteral("neu/Ferien/c.mp4"))}));
        // b.mp4's old folder is gone: named, not searched.
        EXPECT_EQ(d.tree()->topLevelItemCount(), 2);
        EXPECT_EQ(d.tree()->topLevelItem(0)->text(0),
                  old + QStringLiteral("/ – nicht erreichbar: den Ordner gibt es nicht mehr"));
        QTreeWidgetItem* folder = d.tree()->topLevelItem(1);
        EXPECT_EQ(folder->text(0), dir.filePath(QStringLiteral("neu/Ferien/")));
        folder->child(0)->setCheckState(0, Qt::Unchecked);
        return int(QDialog::Accepted);
    });
    frame->commands()->action(cmd::RescanFolders)->trigger();
    QApplication::processEvents();
    frame->jobs().waitAll();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[2]->fileName, QStringLiteral("c.mp4"));
    frame->document().setModifiedFlag(false);
    frame.reset();
    settings.remove(QStringLiteral("Ini"), QStringLiteral("MediadatenBilden"));
    MediaInfoLibrary::instance().unload();
}

// "Doppelte Videos suchen": the dialog shows the groups; "Inhalt prüfen" runs the check and
// shows its result; re-encodings no thumbnails confirm come unticked; "Alle außer den
// behaltenen markieren" marks exactly the copies of the ticked groups in the list, and the
// "Behalten" box moves the kept member.
TEST(RelocateCommands, DuplicatesMarkAllButTheKept)
{
    SettingsStore settings;
    QTemporaryDir dir;
    auto frame = std::make_unique<CMainFrame>(settings);
    frame->show();
    CZelkoraDoc& doc = frame->document();
    const auto add = [&](const char* name, int64_t size, int64_t duration, const char* source) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile::copy(test::media(source), path);
        CListData* e = doc.adoptEntry(doc.createFileEntry(path));
        e->mediaInfo = std::make_unique<CMediaInfoData>();
        e->mediaInfo->fileSize = size;
        e->mediaInfo->duration = duration;
        e->mediaInfo->displayAspectRatio = QStringLiteral("4:3");
        doc.shownEntries.push_back(e);
    };
    const int64_t clip = QFileInfo(test::media("clip.mp4")).size();
    add("a-kopie.mp4", clip, 2000, "clip.mp4");
    add("b.mp4", clip, 9000, "lang.mp4");
    add("a.mp4", clip, 2000, "clip.mp4");
    add("a-falsch.mp4", clip, 2000, "ton.mp3"); // claims the same size and play time
    add("c.mp4", 5000, 9100, "lang.mp4");
    add("c-klein.mp4", 3000, 9000, "lang.mp4");
    frame->view()->model()->beginResetRows();
    frame->view()->model()->endResetRows();
    frame->updateStates();

    test::Answers answers;
    answers.onDialog<DuplicatesDialog>([&](DuplicatesDialog& d) -> int {
        EXPECT_EQ(d.tree()->topLevelItemCount(), 2);
        EXPECT_TRUE(d.tree()->topLevelItem(0)->text(0).startsWith(QStringLiteral("gleiche Datei – 3 Einträge")))
            << d.tree()->topLevelItem(0)->text(0).toStdString();
        d.checkContent();
        EXPECT_TRUE(d.tree()->topLevelItem(0)->text(0).startsWith(QStringLiteral("gleicher Inhalt – 2 Einträge")));
        for (int i = 0; i < d.tree()->topLevelItemCount(); ++i) {
            QTreeWidgetItem* top = d.tree()->topLevelItem(i);
            if (top->text(0).startsWith(QStringLiteral("gleicher Inhalt"))) {
                // The copy without a mark in its name is kept.
                EXPECT_EQ(top->child(0)->text(2), QStringLiteral("a.mp4"));
                EXPECT_EQ(top->child(0)->checkState(5), Qt::Checked);
                EXPECT_EQ(top->checkState(0), Qt::Checked); // confirmed copies come ticked
                top->setCheckState(0, Qt::Unchecked);
            } else if (top->text(0).startsWith(QStringLiteral("wahrscheinlich dieselbe Aufnahme"))) {
                EXPECT_EQ(top->checkState(0), Qt::Unchecked);
                EXPECT_TRUE(top->text(0).contains(QStringLiteral("nicht durch Miniaturbilder bestätigt")));
                top->setCheckState(0, Qt::Checked);
                // b.mp4, the largest, is kept; the user keeps c.mp4 instead.
                EXPECT_EQ(top->child(0)->text(2), QStringLiteral("b.mp4"));
                EXPECT_EQ(top->child(1)->text(2), QStringLiteral("c.mp4"));
                top->child(1)->setCheckState(5, Qt::Checked);
                EXPECT_EQ(top->child(0)->checkState(5), Qt::Unchecked);
                top->child(1)->setCheckState(5, Qt::Unchecked); // the kept one stays kept
                EXPECT_EQ(top->child(1)->checkState(5), Qt::Checked);
            }
        }
        return int(QDialog::Accepted);
    });
    frame->commands()->action(cmd::FindDuplicates)->trigger();
    // c.mp4 and b.mp4 (9000 and 9100 ms, 4:3) are one recording at three sizes with c-klein;
    // the one the user kept (c.mp4) stays unmarked.
    std::vector<QString> marked;
    for (CListData* e : frame->view()->markedEntries())
        marked.push_back(e->fileName);
    EXPECT_EQ(marked, (std::vector<QString>{"b.mp4", "c-klein.mp4"}));
    doc.setModifiedFlag(false);
}
