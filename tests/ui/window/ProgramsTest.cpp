/*
 * Starts a real shell script through the program launcher and reads back what it received, then
 * drives the program management dialog over a two-entry list and checks the list it returns. The
 * first test needs a POSIX shell and talks to the script only through a file in a temporary
 * folder. The second is one long sequence in which each step relies on the rows and selection left
 * by the step before.
 */
#include "WidgetTestSupport.h"
#include "extras/CProgrammArray.h"
#include "programs/CDlgProgrammverwaltung.h"
#include "programs/ProgramCommands.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

using namespace zelkora;

// A program whose path has a blank gets its parameters as separate arguments, in its working
// folder; one that does not exist is explained.
TEST(Programs, StartPassesArgumentsWithoutAShell)
{
    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("Mein Programm.sh"));
    QFile f(script);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Each argument goes on its own line, so the splitting shows. Writing to args.part and
    // renaming it means args.txt is complete as soon as it exists.
    f.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$PWD/args.part\" && mv \"$PWD/args.part\" \"$PWD/args.txt\"\n");
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    CProgramm p;
    p.programPath = script;
    // The quotes must group two words into one argument, and ";ls" must arrive as plain text; a
    // shell would take it as a second command.
    p.parameters = QStringLiteral("-x \"zwei Worte\" ;ls");
    // The script writes to $PWD, so args.txt turns up in dir only if this folder was applied.
    p.workingFolder = dir.path();
    EXPECT_EQ(ProgramCommands::start(p), QString());
    const QString out = dir.filePath(QStringLiteral("args.txt"));
    const QDeadlineTimer deadline(10000);
    // The script runs as its own process, so its output may come after start() has returned.
    while (!QFile::exists(out) && !deadline.hasExpired())
        QThread::msleep(20);
    QFile args(out);
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    EXPECT_EQ(args.readAll(), QByteArray("-x\nzwei Worte\n;ls\n"));

    p.programPath = dir.filePath(QStringLiteral("gibt es nicht"));
    EXPECT_TRUE(ProgramCommands::start(p).startsWith(QStringLiteral("Das Programm „")));
}

TEST(Programs, DialogEditsMovesAndLimitsTheList)
{
    CProgrammArray programs;
    for (const char* path : {"/usr/bin/vlc", "/usr/bin/mpv"}) {
        CProgramm p;
        p.programPath = QString::fromLatin1(path);
        programs.add(p);
    }
    CDlgProgrammverwaltung dlg(programs);
    dlg.show();
    EXPECT_EQ(dlg.field("Menütext")->text(), QStringLiteral("vlc"));
    dlg.list()->setCurrentRow(1);
    dlg.field("Parameter")->setText(QStringLiteral("--fs"));
    dlg.moveRow(-1); // mpv first, keeping what was typed
    EXPECT_EQ(dlg.field("Parameter")->text(), QStringLiteral("--fs"));
    dlg.newRow();
    dlg.list()->currentItem()->setText(QStringLiteral("/opt/Neu/neu.sh"));
    EXPECT_EQ(dlg.field("Menütext")->text(), QStringLiteral("neu.sh"));
    // A double click below the rows makes a new, empty row (left empty: not kept).
    const int rows = dlg.list()->count();
    QTest::mouseDClick(dlg.list()->viewport(), Qt::LeftButton, {}, QPoint(10, dlg.list()->viewport()->height() - 5));
    EXPECT_EQ(dlg.list()->count(), rows + 1);
    test::Answers answers;
    // Four rows exist here, so six more make ten and the next newRow() is refused with a message.
    for (int i = dlg.list()->count(); i < 10; ++i)
        dlg.newRow();
    dlg.newRow();
    EXPECT_EQ(answers.lastText(), QStringLiteral("Die maximale Anzahl an Programmen ist erreicht."));
    EXPECT_EQ(dlg.list()->count(), 10);
    dlg.accept();
    const CProgrammArray result = dlg.programs();
    // Seven of the ten rows never got a path and are dropped, leaving mpv, vlc and neu.sh.
    ASSERT_EQ(result.size(), 3u);
    EXPECT_EQ(result[0].programPath, QStringLiteral("/usr/bin/mpv"));
    EXPECT_EQ(result[0].parameters, QStringLiteral("--fs"));
    EXPECT_EQ(result[0].commandId, 32791);
    EXPECT_EQ(result[2].menuText, QStringLiteral("neu.sh"));
    EXPECT_EQ(result[2].tooltip, QStringLiteral("/opt/Neu/neu.sh"));
}
