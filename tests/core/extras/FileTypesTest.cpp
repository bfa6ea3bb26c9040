#include "app/SettingsStore.h"
#include "extras/CFileTypenDataArray.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zelkora;

TEST(FileTypes, TypeTestOfTheDefaultTable)
{
    const CFileTypenDataArray types = CFileTypenDataArray::defaults();
    ASSERT_EQ(types.size(), 19u);
    const std::pair<const char*, bool> cases[] = {
        {"mpeg", true}, {".MTS", true}, {"mp4", true}, {"..avi", true}, {"MPG", true},
        {"", false},    {"...", false}, {"txt", false}, {"DVD", false}, {"mp3", false},
    };
    for (const auto& [ext, accepted] : cases)
        EXPECT_EQ(types.isAcceptedType(QString::fromLatin1(ext)), accepted) << ext;
}

TEST(FileTypes, MenuCommands)
{
    CFileTypenDataArray types = CFileTypenDataArray::defaults();
    types[9].selected = true; // a separator row
    types.assignCommandIds();
    EXPECT_EQ(types[0].commandId, 5000);
    EXPECT_EQ(types[9].commandId, 0);
    EXPECT_EQ(types[10].commandId, 5009);

    types.selectAllInMenu(false);
    EXPECT_FALSE(types.isAcceptedType(QStringLiteral("mp4")));
    EXPECT_TRUE(types[9].selected); // separators keep their flag
    EXPECT_TRUE(types.toggleCommand(5004));
    EXPECT_TRUE(types.isAcceptedType(QStringLiteral("MP4")));
    types.selectAllInMenu(true);
    EXPECT_TRUE(types.isAcceptedType(QStringLiteral("png")));

    // Beyond 100 menu items the command numbers leave the range and do nothing.
    CFileTypenDataArray many;
    for (int i = 0; i < 101; ++i)
        many.push_back(CFileTypenData{true, QStringLiteral("T%1").arg(i), {}, {}, false, false, 0});
    many.assignCommandIds();
    EXPECT_EQ(many.back().commandId, 5100);
    EXPECT_FALSE(many.toggleCommand(5100));
}

TEST(FileTypes, InactiveRowsAcceptNothing)
{
    // Inactive rows have no menu item, so "Nichts auswählen" cannot reach them; they must not
    // go on accepting files behind the user's back.
    CFileTypenDataArray types = CFileTypenDataArray::defaults();
    types[4].active = false; // MP4, still ticked
    types.assignCommandIds();
    types.selectAllInMenu(false);
    EXPECT_FALSE(types.isAcceptedType(QStringLiteral("mp4")));
}

TEST(FileTypes, SettingValues)
{
    const CFileTypenData short3 = CFileTypenData::fromSetting(QStringLiteral("1|0|avi"));
    EXPECT_TRUE(short3.active);
    EXPECT_FALSE(short3.selected);
    EXPECT_EQ(short3.extensions, QStringLiteral("AVI"));
    EXPECT_TRUE(short3.menuText.isEmpty());

    const CFileTypenData full = CFileTypenData::fromSetting(QStringLiteral("0|1|mpg;mpeg|mpg|Filme|7"));
    EXPECT_FALSE(full.active);
    EXPECT_TRUE(full.separator);
    EXPECT_EQ(full.menuText, QStringLiteral("MPG"));
    EXPECT_TRUE(full.selected);
    EXPECT_EQ(full.toSetting(), QStringLiteral("0|1|MPG;MPEG|MPG|Filme|1"));
}

TEST(FileTypes, SaveAndLoadThroughTheSettings)
{
    QTemporaryDir dir;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
    {
        SettingsStore settings;
        CFileTypenDataArray empty;
        empty.load(settings);
        EXPECT_EQ(empty, CFileTypenDataArray::defaults()); // no rows stored: the defaults

        CFileTypenDataArray table = CFileTypenDataArray::defaults();
        table.erase(table.begin() + 4); // MP4 removed
        table[0].selected = false;
        table.save(settings);
        CFileTypenDataArray shorter = table;
        shorter.resize(3);
        shorter.save(settings); // the old rows beyond the new count disappear
        settings.sync();
    }
    SettingsStore settings;
    EXPECT_EQ(settings.readInt(QStringLiteral("Ini_Filetypen"), QStringLiteral("Anzahl"), -1), 3);
    EXPECT_TRUE(settings.readString(QStringLiteral("Ini_Filetypen"), QStringLiteral("Filetypen_003")).isEmpty());
    CFileTypenDataArray loaded;
    loaded.load(settings);
    ASSERT_EQ(loaded.size(), 3u);
    EXPECT_FALSE(loaded[0].selected);
    EXPECT_EQ(settings.readString(QStringLiteral("Ini_Filetypen"), QStringLiteral("Filetypen_001")),
              QStringLiteral("1|0|DVD|DVD|DVD Verzeichnis|0"));

    // A deleted default row is back at the end when the table is edited next time.
    EXPECT_TRUE(loaded.appendMissingDefaults());
    EXPECT_EQ(loaded.back().menuText, QStringLiteral("PNG"));
    EXPECT_FALSE(loaded.appendMissingDefaults());
}

// Ticking a type: the row that takes it, else a new row for it; an unknown one is accepted then.
TEST(FileTypes, TickingATypeTakesItsRowOrAddsOne)
{
    CFileTypenDataArray types = CFileTypenDataArray::defaults();
    for (CFileTypenData& row : types)
        row.selected = false;
    EXPECT_FALSE(types.isAcceptedType(QStringLiteral("mp4")));
    EXPECT_TRUE(types.tick(QStringLiteral("mp4")));
    EXPECT_TRUE(types.isAcceptedType(QStringLiteral("MP4")));
    EXPECT_FALSE(types.tick(QStringLiteral("MP4"))); // already ticked
    const size_t before = types.size();
    EXPECT_FALSE(types.isAcceptedType(QStringLiteral("xyz")));
    EXPECT_TRUE(types.tick(QStringLiteral("xyz")));
    EXPECT_EQ(types.size(), before + 1);
    EXPECT_EQ(types.back().menuText, QStringLiteral("XYZ"));
    EXPECT_TRUE(types.isAcceptedType(QStringLiteral("xyz")));
    EXPECT_FALSE(types.tick(QString()));
}
