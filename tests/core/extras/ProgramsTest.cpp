/*
 * Checks how the parameters of external programs are split into arguments, and how a list of
 * programs is numbered, stored and read back. Programs enter a CProgrammArray through add(), which
 * fills in the texts they lack; save() writes them under Ini_Prog and load() reads them into a
 * fresh list. The second test keeps one settings store throughout, so each step works on the rows
 * the step before it left there.
 */
#include "app/SettingsStore.h"
#include "extras/CProgrammArray.h"

#include <gtest/gtest.h>

using namespace zelkora;

TEST(Programs, ArgumentsNeverGoThroughAShell)
{
    struct Case
    {
        const char* parameters;
        QStringList arguments;
    };
    // Quotes group words and are then dropped; ;, && and $HOME come out as plain arguments.
    const Case cases[] = {
        {"-x", {"-x"}},
        {"", {}},
        {"--title \"Mein Film\" -f", {"--title", "Mein Film", "-f"}},
        {"; rm -rf ~ && echo $HOME", {";", "rm", "-rf", "~", "&&", "echo", "$HOME"}},
    };
    for (const Case& c : cases) {
        CProgramm p;
        p.programPath = QStringLiteral("/opt/Mein Programm/bin/player");
        p.parameters = QString::fromUtf8(c.parameters);
        EXPECT_EQ(p.arguments(), c.arguments) << c.parameters;
    }
    EXPECT_EQ(CProgramm::fileNameOf(QStringLiteral("/opt/Mein Programm/bin/player.sh")), QStringLiteral("player.sh"));
    EXPECT_EQ(CProgramm::fileNameOf(QStringLiteral("C:\\Programme\\VLC\\vlc.exe")), QStringLiteral("vlc.exe"));
}

TEST(Programs, TenAtMostAndStoredUpToTheFirstIncompleteOne)
{
    CProgrammArray list;
    for (int i = 0; i < 11; ++i) {
        CProgramm p;
        p.programPath = QStringLiteral("/usr/bin/prog%1").arg(i);
        EXPECT_EQ(list.add(p), i < 10) << i;
    }
    // Command numbers follow the list order from 32791: index 3 gives 32794 and index 9 gives
    // 32800, so 32801 belongs to no program.
    EXPECT_EQ(list[3].commandId, 32794);
    EXPECT_EQ(list[3].menuText, QStringLiteral("prog3")); // empty menu text: the file name
    EXPECT_EQ(list[3].tooltip, QStringLiteral("/usr/bin/prog3"));
    EXPECT_EQ(list.byCommand(32800)->programPath, QStringLiteral("/usr/bin/prog9"));
    EXPECT_EQ(list.byCommand(32801), nullptr);

    SettingsStore settings;
    list.save(settings);
    // Program 2 loses its menu text: programs 0 and 1 are loaded, 3 is not.
    settings.writeString(QStringLiteral("Ini_Prog"), QStringLiteral("Menutext_02"), QString());
    CProgrammArray loaded;
    loaded.load(settings);
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[1].programPath, QStringLiteral("/usr/bin/prog1"));
    // The same for a program without its file: loading stops there.
    list.save(settings);
    // The save just before puts Menutext_02 back; without it loading would stop at two programs
    // again and not get as far as program 4.
    settings.writeString(QStringLiteral("Ini_Prog"), QStringLiteral("Dateiname_04"), QString());
    CProgrammArray withoutFile;
    withoutFile.load(settings);
    ASSERT_EQ(withoutFile.size(), 4u);
    EXPECT_EQ(withoutFile[3].programPath, QStringLiteral("/usr/bin/prog3"));

    // Saving fewer removes what was stored beyond them.
    loaded.save(settings);
    EXPECT_EQ(settings.readInt(QStringLiteral("Ini_Prog"), QStringLiteral("Anzahl"), -1), 2);
    EXPECT_EQ(settings.readString(QStringLiteral("Ini_Prog"), QStringLiteral("Dateiname_05")), QString());
}
