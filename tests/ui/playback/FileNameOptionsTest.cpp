/*
 * Checks the options for the file name shown in the video, from the dialog through the settings to
 * the arguments handed to libvlc. The first test works on the dialog alone and reads the stored
 * values back after each way of leaving it. The second triggers the two commands in a main frame
 * and looks at the last arguments the fake library received. Both rely on the fixture having
 * cleared the stored options first.
 */
#include "WidgetTestSupport.h"
#include "fakevlc/FakeVlc.h"
#include "app/SettingsStore.h"
#include "playback/CDlgOptionenDateiname.h"
#include "playback/VlcRuntime.h"
#include "widgets/CommandIds.h"
#include "widgets/CommandTable.h"
#include "window/CMainFrame.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <gtest/gtest.h>

using namespace zelkora;

namespace {

class FileNameOptions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        settings.remove(QStringLiteral("Option_Dateiname"), QString());
        settings.writeInt(QStringLiteral("Ini"), QStringLiteral("ShowDateiname"), 0);
    }
    // The same clearing runs afterwards, so that no option stays behind for other tests.
    void TearDown() override { SetUp(); }
    SettingsStore settings;
};

// Each argument ends with a line feed, so a search text with "\n" in it also checks which argument
// follows which.
QString lastArguments() { return QString::fromStdString(test::fakeLastArguments()); }

} // namespace

TEST_F(FileNameOptions, DialogShowsStoresAndResets)
{
    settings.writeInt(QStringLiteral("Option_Dateiname"), QStringLiteral("video_title_position"), 3);
    {
        CDlgOptionenDateiname dlg(settings);
        EXPECT_EQ(dlg.positionList()->currentText(), QStringLiteral("Zentriert")); // 3 is no item
        EXPECT_EQ(dlg.slider("shadowAngle")->value(), -45);
        EXPECT_EQ(dlg.slider("shadowAngle")->minimum(), -360);
        dlg.reject();
    }
    EXPECT_EQ(COptionenDateiname::read(settings).position, 3); // Abbrechen stores nothing

    CDlgOptionenDateiname dlg(settings);
    dlg.slider("fontOpacity")->setValue(128);
    dlg.timeoutField()->setText(QStringLiteral("zwei"));
    {
        // The refused accept() stores nothing at all: the opacity of 128 is valid, yet 255 is
        // still read back below. The handler lives only in this block.
        test::Answers answers;
        dlg.accept();
        EXPECT_EQ(answers.boxes().size(), 1u); // a whole number is asked for
    }
    EXPECT_EQ(COptionenDateiname::read(settings).fontOpacity, 255);
    dlg.timeoutField()->setText(QStringLiteral("3000"));
    dlg.accept();
    const COptionenDateiname stored = COptionenDateiname::read(settings);
    EXPECT_EQ(stored.timeout, 3000);
    EXPECT_EQ(stored.fontOpacity, 128);
    EXPECT_EQ(stored.position, 0); // what the list showed

    // The defaults reach only the dialog: it shows 5000 while the settings keep 3000.
    dlg.defaultsButton()->click();
    EXPECT_EQ(dlg.options().timeout, 5000);
    EXPECT_EQ(dlg.options().position, 8);
    EXPECT_EQ(COptionenDateiname::read(settings).timeout, 3000); // nothing stored before OK
}

// Both commands make the engines again with the new arguments, and only while libvlc is loaded.
TEST_F(FileNameOptions, CommandsRebuildTheEngines)
{
    CMainFrame frame(settings);
    ASSERT_TRUE(frame.vlc().isLoaded()); // the fake library of the tests
    QAction* show = frame.commands()->action(cmd::ShowFileName);
    frame.updateStates();
    EXPECT_TRUE(show->isEnabled());
    EXPECT_FALSE(show->isChecked());
    show->trigger();
    // "--no-video-title-show" would not match here, because its "video" follows a single hyphen.
    EXPECT_TRUE(lastArguments().contains(QStringLiteral("--video-title-show\n--freetype-font=")));
    frame.updateStates();
    EXPECT_TRUE(show->isChecked());
    EXPECT_TRUE(frame.vlc().embedded().isComplete());

    test::Answers answers;
    answers.onDialog<CDlgOptionenDateiname>([](CDlgOptionenDateiname& d) {
        // The slider counts hundredths: 40 arrives as 0.400000 in the argument.
        d.slider("shadowDistance")->setValue(40);
        d.accept();
        return d.result();
    });
    frame.commands()->action(cmd::FileNameOptions)->trigger();
    EXPECT_TRUE(lastArguments().contains(QStringLiteral("--freetype-shadow-distance=0.400000")));
    // The second trigger switches the title off again. The end of the list then shows that no font
    // options follow the switch; an audio output may come last or be absent.
    show->trigger();
    EXPECT_TRUE(lastArguments().endsWith(QStringLiteral("--no-video-title-show\n--vout=vdummy\n")) ||
                lastArguments().endsWith(QStringLiteral("--no-video-title-show\n--vout=vdummy\n--aout=adummy\n")));
}
