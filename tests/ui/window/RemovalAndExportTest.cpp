/*
 * Exercises removing rows, deleting their files and exporting the list as CSV through a real main
 * frame with three copied clips. Answers to the modal dialogs and message boxes are registered on
 * a test::Answers object before the call that opens them, and the handler runs while the dialog is
 * open. Afterwards the tests compare three places: the rows of the model, the modified flag of the
 * document and the files on disk. Undo and redo are triggered through the actions of the command
 * table.
 */
#include "WidgetTestSupport.h"
#include "MediaFixtures.h"
#include "app/SettingsStore.h"
#include "model/CZelkoraDoc.h"
#include "widgets/CommandTable.h"
#include "window/CDlgDelete.h"
#include "export/CDlgExportCsv.h"
#include "window/CMainFrame.h"
#include "window/CZelkoraView.h"
#include "window/CatalogListModel.h"
#include "window/CatalogTableView.h"
#include "widgets/CommandIds.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <QAction>
#include <QDir>
#include <QStandardPaths>
#include <unistd.h>
#include "platform/TrashCan.h"
#include "widgets/CommandIds.h"
#include "widgets/CommandTable.h"
#include <gtest/gtest.h>

using namespace zelkora;

namespace {

// click() runs the connected slots before it returns, so result() already tells whether this press
// closed the dialog. It can be passed directly to onDialog(), or called several times inside one
// handler.
int pressOk(CDlgDelete& dlg)
{
    dlg.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    return dlg.result();
}

// Three clips a, b, c in the list, all existing.
class RemovalAndExport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = std::make_unique<CMainFrame>(settings);
        // The order of the names fixes the row numbers that the tests use: a.mp4 is row 0, b.mp4
        // row 1, c.mp4 row 2.
        for (const char* name : {"a.mp4", "b.mp4", "c.mp4"}) {
            const QString path = dir.filePath(QString::fromLatin1(name));
            QFile::copy(test::media("clip.mp4"), path);
            view().addPath(path, CZelkoraView::MediaFile);
        }
        frame->show();
    }
    void TearDown() override
    {
        // Removing rows leaves the document modified. The flag has to be cleared before reset(),
        // because the document is reached through the frame.
        frame->document().setModifiedFlag(false);
        frame.reset();
    }
    CZelkoraView& view() { return *frame->view(); }
    bool exists(const char* name) { return QFile::exists(dir.filePath(QString::fromLatin1(name))); }

    // Members are destroyed in reverse order, so the directory and the settings outlive the frame.
    QTemporaryDir dir;
    SettingsStore settings;
    std::unique_ptr<CMainFrame> frame;
};

} // namespace

TEST_F(RemovalAndExport, CancelKeepsEverything)
{
    view().setMarkedRows({0, 2});
    QString question;
    test::Answers answers;
    // The label is read inside the handler, while the dialog is open; the comparison follows once
    // removeMarkedRows() has returned. Two marked rows, 0 and 2, give "Anzahl = 2".
    answers.onDialog<CDlgDelete>([&question](CDlgDelete& dlg) {
        question = dlg.findChild<QLabel*>(QStringLiteral("control1076"))->text();
        dlg.reject();
        return dlg.result();
    });
    view().removeMarkedRows();
    EXPECT_EQ(question, QStringLiteral("Sollen die markierten Zeilen (Anzahl = 2) aus der Liste entfernt werden ?\n"
                                       "Es werden keine Dateien gelöscht !\n"));
    EXPECT_EQ(view().model()->rowCount(), 3);
    // Cancelling leaves the marks as well as the rows, so the user can try again without marking
    // anew.
    EXPECT_EQ(view().markedCount(), 2);
}

TEST_F(RemovalAndExport, RemovingRowsKeepsTheFiles)
{
    view().setMarkedRows({0, 1, 2});
    // Cleared after the marking, so that isModified() at the end can only come from the removal.
    frame->document().setModifiedFlag(false);
    test::Answers answers;
    // The box for deleting files is left as the dialog sets it; by default only the list entries
    // go.
    answers.onDialog<CDlgDelete>(pressOk);
    view().removeMarkedRows();
    EXPECT_EQ(view().model()->rowCount(), 0);
    EXPECT_TRUE(frame->document().allEntries.empty());
    EXPECT_TRUE(frame->document().isModified());
    EXPECT_TRUE(exists("a.mp4") && exists("b.mp4") && exists("c.mp4"));
}

TEST_F(RemovalAndExport, DeletingFilesNeedsASecondYes)
{
    view().setMarkedRows({1});
    // "No" to the second question keeps the dialog open; then "Yes".
    int questions = 0;
    test::Answers answers;
    // The answers are used up in this order, one for each question box: the first Ok meets No, the
    // second meets Yes.
    answers.then(QMessageBox::No).then(QMessageBox::Yes);
    answers.onDialog<CDlgDelete>([&](CDlgDelete& dlg) {
        dlg.deleteFilesBox()->setChecked(true);
        pressOk(dlg);
        // Counted between the two presses: one box so far, two after the handler. The result of
        // the first press is ignored, since the dialog must still be visible after No.
        questions = int(answers.boxes().size());
        EXPECT_TRUE(dlg.isVisible());
        return pressOk(dlg);
    });
    view().removeMarkedRows();
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(answers.boxes().size(), 2u);
    EXPECT_FALSE(exists("b.mp4"));
    EXPECT_TRUE(exists("a.mp4"));
    // Only the marked row 1 is gone, which leaves 3 - 1 = 2 rows.
    EXPECT_EQ(view().model()->rowCount(), 2);
}

TEST_F(RemovalAndExport, CsvDialogShowsTheListAsItIs)
{
    // "Typ" dragged to the front of the list is the first column of the file.
    QHeaderView* header = view().list()->horizontalHeader();
    // moveSection() expects visual positions, while 2 is the logical column, hence the conversion
    // through visualIndex().
    header->moveSection(header->visualIndex(2), 0);
    // The dialog receives the column order at construction, so the header must be moved before
    // this line.
    CDlgExportCsv dlg(frame->document().shownEntries, view().columnDisplayOrder(), frame.get());
    QStringList lines = dlg.exampleText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One heading line and three entries; SkipEmptyParts drops the empty piece after a final line
    // break.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("\"Typ\";\"Dateiname\";")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("\"mp4\";\"a.mp4\";")));

    dlg.separatorBox()->setCurrentIndex(1); // Tabulator
    dlg.headingBox()->setChecked(false);
    // An enclosing text of blanks counts as none: the expected line has neither quotes nor blanks
    // around its values. With the heading off, lines[0] is already the entry a.mp4.
    dlg.enclosingEdit()->setText(QStringLiteral("  "));
    lines = dlg.exampleText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("mp4\ta.mp4\t")));

    test::Answers answers;
    // No file name has been entered yet, so the export refuses with a message and returns false;
    // the dialog object stays usable for the second attempt below.
    EXPECT_FALSE(dlg.exportFile());
    EXPECT_EQ(answers.lastText(), QStringLiteral("Dateiname ist leer"));

    const QString out = dir.filePath(QStringLiteral("liste.csv"));
    dlg.fileNameEdit()->setText(out);
    EXPECT_TRUE(dlg.exportFile());
    EXPECT_EQ(answers.lastText(), QStringLiteral("Fertig"));
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(f.readAll().constData()));
    // The heading is still switched off, so three entries make exactly three line ends.
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), 3);
}

TEST_F(RemovalAndExport, ExportCommandsNeedRows)
{
    frame->updateStates();
    EXPECT_TRUE(frame->commands()->action(cmd::ExportCsv)->isEnabled());
    frame->document().setModifiedFlag(false);
    frame->newProject();
    // The enabled state is read only after updateStates() has run for the new, empty list.
    frame->updateStates();
    EXPECT_FALSE(frame->commands()->action(cmd::ExportCsv)->isEnabled());
    EXPECT_FALSE(frame->commands()->action(cmd::Export)->isEnabled());
}

// "Originaldateien auch löschen" moves the file into the Trash of its disk, with the note the
// file managers read; "Rückgängig" brings entry and file back and drops the note.
TEST_F(RemovalAndExport, DeletedFilesGoToTheTrashAndComeBackWithUndo)
{
    view().setMarkedRows({1});
    const QString b = dir.filePath(QStringLiteral("b.mp4"));
    // Read before the removal, so that the restored file can be compared byte for byte; a failed
    // open yields an empty array.
    const QByteArray bytes = [&] {
        QFile f(b);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // Precondition of the whole test: without a Trash for this disk, nothing below could hold.
    ASSERT_TRUE(TrashCan::available(b));
    test::Answers answers;
    answers.then(QMessageBox::Yes);
    answers.onDialog<CDlgDelete>([](CDlgDelete& dlg) {
        dlg.deleteFilesBox()->setChecked(true);
        return pressOk(dlg);
    });
    view().removeMarkedRows();
    ASSERT_EQ(answers.boxes().size(), 1u);
    EXPECT_EQ(answers.boxes()[0].text, QStringLiteral("Sollen die Originaldateien wirklich in den Papierkorb verschoben werden ?"));
    EXPECT_FALSE(exists("b.mp4"));
    // In the Trash: "files/b.mp4" with "info/b.mp4.trashinfo" naming where it was.
    QString inTrash;
    // The Trash may be the one in the user's data directory or one beside the temporary directory.
    // For a directory /tmp/x and user id 1000 the second candidate is /tmp/.Trash-1000, the same
    // as the third.
    for (const QString& top : {QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash"),
                               QFileInfo(dir.path()).absolutePath() + QStringLiteral("/.Trash-") + QString::number(::getuid()),
                               QStringLiteral("/tmp/.Trash-") + QString::number(::getuid())}) {
        QDir files(top + QStringLiteral("/files"));
        // The pattern also accepts names with something appended, and other files called b.mp4 may
        // already lie there. Only the one whose note contains the full path of this test's file
        // counts; a missing directory simply gives an empty list.
        for (const QString& name : files.entryList({QStringLiteral("b.mp4*")}, QDir::Files)) {
            QFile info(top + QStringLiteral("/info/") + name + QStringLiteral(".trashinfo"));
            if (info.open(QIODevice::ReadOnly) && info.readAll().contains(QFile::encodeName(b)))
                inTrash = files.filePath(name);
        }
    }
    ASSERT_FALSE(inTrash.isEmpty());
    // Brings the tool tip up to date before it is read.
    frame->commands()->refresh();
    QAction* undo = frame->commands()->action(cmd::EditUndo);
    EXPECT_TRUE(undo->toolTip().contains(QStringLiteral("Papierkorb"))) << undo->toolTip().toStdString();
    undo->trigger();
    EXPECT_EQ(view().model()->rowCount(), 3);
    ASSERT_TRUE(exists("b.mp4"));
    QFile back(b);
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_EQ(back.readAll(), bytes);
    // Undo moves the file rather than copying it, so neither the file nor its note may remain in
    // the Trash.
    EXPECT_FALSE(QFile::exists(inTrash));
    EXPECT_FALSE(QFile::exists(QFileInfo(inTrash).absolutePath() + QStringLiteral("/../info/") + QFileInfo(inTrash).fileName()
                               + QStringLiteral(".trashinfo")));
    // Again: the file goes back into the Trash; a file put in its place meanwhile keeps it there
    // on the next undo, and the message says where it is.
    frame->commands()->action(cmd::EditRedo)->trigger();
    EXPECT_FALSE(exists("b.mp4"));
    QFile other(b);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("neu");
    // Closed before the undo, so that "neu" is really on disk when the undo finds the place taken.
    other.close();
    undo->trigger();
    // The entry returns to the list even though its file cannot.
    EXPECT_EQ(view().model()->rowCount(), 3);
    ASSERT_FALSE(answers.boxes().empty());
    EXPECT_TRUE(answers.lastText().contains(QStringLiteral("bleibt im Papierkorb"))) << answers.lastText().toStdString();
    QFile kept(b);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The undo must not overwrite the file that took the place.
    EXPECT_EQ(kept.readAll(), "neu");
}
