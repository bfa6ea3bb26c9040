/*
 * Sends broadcast messages straight to a properties pane, without a main frame, and reads back its
 * values, groups and help text. An entry message shows the stored media record, or one read from
 * the file when the entry has none; a grid message brings its own media data. The media library is
 * loaded before the first message and unloaded after the test. Values are fetched by property
 * number, metadata by the name of their group.
 */
#include "EntryFixtures.h"
#include "MediaFixtures.h"
#include "annotation/CPropertiesPane.h"
#include "media/MediaInfoLibrary.h"
#include "model/BroadcastRecord.h"
#include "model/CListData.h"

#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace zelkora;

namespace {

class PropertiesPane : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MediaInfoLibrary::instance().load();
        pane.resize(400, 900);
        pane.show();
        // Told separately from show(): a pane that counts as hidden puts off what it receives.
        pane.setPaneVisible(true);
    }
    void TearDown() override { MediaInfoLibrary::instance().unload(); }

    // The record lives for this one call. Entry and extra are lent by the caller; extra carries
    // the media data of a grid message.
    void send(Msg msg, CListData* entry, void* extra = nullptr)
    {
        BroadcastRecord record{entry, extra};
        pane.onBroadcast(msg, record);
    }
    // Flattens two levels of a group into lines, such as "Camera" followed by "  Hersteller =
    // Sony". The group must exist, as its pointer is used unchecked.
    QStringList children(const QString& group)
    {
        QStringList names;
        QTreeWidgetItem* g = pane.group(group);
        for (int i = 0; i < g->childCount(); ++i) {
            names << g->child(i)->text(0);
            for (int j = 0; j < g->child(i)->childCount(); ++j)
                names << QStringLiteral("  %1 = %2").arg(g->child(i)->child(j)->text(0), g->child(i)->child(j)->text(1));
        }
        return names;
    }

    CPropertiesPane pane;
};

} // namespace

TEST_F(PropertiesPane, ShowsTheRecordTheCameraDataAndTheFirstTrackPoint)
{
    auto e = test::fullEntry(0);
    e->directory = test::media("");
    e->fileName = QStringLiteral("clip.mp4");
    e->cameraData.values = {};
    // Three names but two values: the name without a value must get no line.
    e->cameraData.values.push_back({QStringLiteral("Camera"), {"Hersteller", "Modell", "Ohne Wert"}, {"Sony", "HDR"}});
    e->geoData.values.clear();
    // Latitudes run from 50.0 to 50.249, so the value shown tells which point was taken.
    for (int i = 0; i < 250; ++i)
        e->geoData.values.push_back({QString(), CMetadaten::geoTagNames(),
                                     {QStringLiteral("50.%1 N").arg(i), " 1.8 E", " 12 m", " 3 km/h", " 12:00:00", ""}});
    send(Msg::ZELKORA_LISTE_TO_DLG, e.get());
    EXPECT_EQ(pane.valueText(1), QStringLiteral("4,657 GByte")); // the stored record, not the file's
    EXPECT_EQ(pane.valueText(102), QStringLiteral("192 kbps, 48,000 KHz, 2 Kanäle, AAC LC (Version 4)"));
    EXPECT_EQ(children(QStringLiteral("Kameradaten")),
              (QStringList{"Camera", "  Hersteller = Sony", "  Modell = HDR"}));
    const QStringList geo = children(QStringLiteral("Geodaten"));
    // One line for the count and six for the values of the first point, its empty last value
    // included.
    ASSERT_EQ(geo.size(), 7);
    EXPECT_EQ(geo[0], QStringLiteral("Anzahl der Geodaten: 250, es wird nur der 1.Wert angezeigt"));
    EXPECT_EQ(geo[1], QStringLiteral("  Geografische Breite = 50.0 N"));

    // The help text follows the chosen property, for metadata too.
    pane.grid()->setCurrentItem(pane.group(QStringLiteral("Allgemein"))->child(1));
    EXPECT_EQ(pane.helpText(), QStringLiteral("Größe der Datei"));
    pane.grid()->setCurrentItem(pane.group(QStringLiteral("Kameradaten"))->child(0)->child(0));
    EXPECT_EQ(pane.helpText(), QStringLiteral("Beschreibung von Hersteller"));

    // A player's DVD title replaces the values; the metadata stay.
    CMediaInfoData title;
    // 1024 bytes make 1,000 KByte: the unit is 1024, with three decimals after a comma.
    title.fileSize = 1024;
    // No entry comes with this message, so the metadata of the earlier one must still be there
    // afterwards.
    send(Msg::ZELKORA_PROPERTY_GRIDDATA, nullptr, &title);
    EXPECT_EQ(pane.valueText(1), QStringLiteral("1,000 KByte"));
    EXPECT_EQ(children(QStringLiteral("Kameradaten")).size(), 3);

    // A missing file: every value empty and the metadata groups emptied, record or not.
    e->fileName = QStringLiteral("fehlt.mp4");
    send(Msg::ZELKORA_LISTE_TO_DLG, e.get());
    EXPECT_EQ(pane.valueText(100), QString());
    EXPECT_TRUE(children(QStringLiteral("Kameradaten")).isEmpty());
    EXPECT_TRUE(children(QStringLiteral("Geodaten")).isEmpty());
}

TEST_F(PropertiesPane, AnEntryWithoutRecordIsReadForTheMomentAndHiddenPanesWait)
{
    auto e = std::make_unique<CListData>();
    e->directory = test::media("");
    e->fileName = QStringLiteral("ton.mp3");
    // A sound file without a stored record: its audio text is filled while other properties stay
    // empty.
    send(Msg::ZELKORA_LISTE_TO_DLG, e.get());
    EXPECT_EQ(pane.valueText(5), QStringLiteral("0"));
    EXPECT_EQ(pane.valueText(101), QString());
    EXPECT_EQ(pane.valueText(20), QString());
    EXPECT_TRUE(pane.valueText(102).contains(QStringLiteral("kbps")));
    EXPECT_FALSE(e->mediaInfo); // the record read for the moment is not kept

    pane.setPaneVisible(false);
    // The reset is kept while the pane is hidden and carried out when it becomes visible again.
    send(Msg::ZELKORA_RESET_DLG, nullptr);
    EXPECT_FALSE(pane.valueText(102).isEmpty()); // hidden: nothing changes yet
    pane.setPaneVisible(true);
    EXPECT_EQ(pane.valueText(102), QString());
}
