#include "WidgetTestSupport.h"
#include "EntryFixtures.h"
#include "app/SettingsStore.h"
#include "geodata/CDlgGeodatenAusgabe.h"
#include "geodata/CDlgShowGeodaten.h"
#include "geodata/MapPage.h"
#include "model/CZelkoraDoc.h"
#include "widgets/CommandIds.h"
#include "widgets/CommandTable.h"
#include "window/CMainFrame.h"
#include "window/CZelkoraView.h"
#include "window/CatalogListModel.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QSlider>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <cstdio>

using namespace zelkora;

namespace {

void setTrack(CListData& e, int points)
{
    e.geoData.values.clear();
    for (int p = 0; p < points; ++p)
        e.geoData.values.push_back({QString(), CMetadaten::geoTagNames(),
                                    {QStringLiteral("50.95%1 N").arg(p), QStringLiteral(" 1.85%1 E").arg(p),
                                     QStringLiteral(" 20 m"), QStringLiteral(" 0 "), QStringLiteral(" "),
                                     QStringLiteral(" 2013-07-02T15:00:0%1Z").arg(p)}});
}

// Runs a script in the page and waits for its answer (at most 20 s).
QVariant script(QWebEngineView* view, const QString& code)
{
    QVariant result;
    bool done = false;
    view->page()->runJavaScript(code, [&](const QVariant& r) {
        result = r;
        done = true;
    });
    const QDeadlineTimer deadline(20000);
    while (!done && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return result;
}

class GeodataWindows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = std::make_unique<CMainFrame>(settings);
        frame->document().setDriveSource({});
        for (int i = 0; i < 3; ++i) {
            auto e = test::fullEntry(i);
            setTrack(*e, i == 0 ? 5 : i == 1 ? 0 : 1);
            frame->view()->addEntry(std::move(e));
        }
        frame->document().setModifiedFlag(false);
        frame->show();
    }
    void TearDown() override
    {
        frame->document().setModifiedFlag(false);
        frame.reset();
    }
    CListData* entry(int row) { return frame->view()->model()->entry(row); }
    void run(int command)
    {
        frame->commands()->refresh();
        ASSERT_TRUE(frame->commands()->action(command)->isEnabled());
        frame->commands()->action(command)->trigger();
    }

    SettingsStore settings;
    std::unique_ptr<CMainFrame> frame;
};

} // namespace

// The map window in a real browser: the line has as many points as the track and both markers
// exist; the window follows the list and rebuilds the page when a control changes.
TEST_F(GeodataWindows, MapWindowDrawsTheTrackAndFollowsTheList)
{
    frame->view()->selectFromOutside(0, false, false);
    run(cmd::ShowGeoData);
    auto* map = frame->findChild<CDlgShowGeodaten*>();
    ASSERT_TRUE(map);
    QSignalSpy loaded(map->view(), &QWebEngineView::loadFinished);
    ASSERT_TRUE(loaded.wait(30000));
    EXPECT_TRUE(loaded.front().front().toBool());
    EXPECT_EQ(script(map->view(), QStringLiteral("typeof L")).toString(), QStringLiteral("object"));
    EXPECT_EQ(script(map->view(), QStringLiteral("flightPath.getLatLngs().length")).toInt(), 5);
    EXPECT_EQ(script(map->view(), QStringLiteral("markers.length")).toInt(), 2);
    // Fitted to the track on opening, not only after a change.
    EXPECT_TRUE(script(map->view(), QStringLiteral("map.getBounds().contains(flightPath.getBounds())")).toBool());
    EXPECT_EQ(script(map->view(), QStringLiteral("markers[0].options.title")).toString(),
              QStringLiteral("Startpunkt:  50.95000   1.85000"));
    EXPECT_TRUE(map->windowTitle().startsWith(QStringLiteral("Geodaten   (")));

    map->opacitySlider()->setValue(0);
    EXPECT_TRUE(map->page().contains(QStringLiteral("opacity: 0.000000")));
    // Return in "Linienbreite" applies the width and leaves the window open.
    map->widthEdit()->setText(QStringLiteral("7"));
    QTest::keyClick(map->widthEdit(), Qt::Key_Return);
    EXPECT_TRUE(map->isVisible());
    EXPECT_TRUE(map->page().contains(QStringLiteral("weight: 7")));
    map->widthEdit()->setText(QStringLiteral("abc"));
    Q_EMIT map->widthEdit()->editingFinished();
    EXPECT_TRUE(map->page().contains(QStringLiteral("weight: 0")));
    map->setColour(Qt::red);
    EXPECT_TRUE(map->page().contains(QStringLiteral("color: '#FF0000'")));
    map->withoutControlsBox()->setChecked(true);
    EXPECT_TRUE(map->page().contains(QStringLiteral("zoomControl: false")));

    frame->view()->selectFromOutside(1, false, false); // no track
    EXPECT_EQ(map->page(), MapPage::noGeodataPage());
    map->mapTypes()->button(3)->click();
    EXPECT_EQ(map->page(), MapPage::noGeodataPage());
    frame->view()->selectFromOutside(2, false, false); // one point
    EXPECT_EQ(map->style().mapType, QStringLiteral("TERRAIN"));
    loaded.clear();
    ASSERT_TRUE(loaded.wait(30000));
    EXPECT_EQ(script(map->view(), QStringLiteral("markers.length")).toInt(), 1);
    EXPECT_EQ(script(map->view(), QStringLiteral("map.getZoom()")).toInt(), 15);

    // "Neu" deletes the entry shown: the window lets go of it, and a change afterwards draws
    // the empty page instead of reading freed memory.
    frame->newProject();
    EXPECT_EQ(map->page(), MapPage::noGeodataPage());
    map->mapTypes()->button(2)->click();
    map->setColour(Qt::blue);
    EXPECT_EQ(map->page(), MapPage::noGeodataPage());
    EXPECT_TRUE(MapPage::noGeodataPage().contains(QStringLiteral("Keine Geodaten vorhanden")));

    map->close(); // gone, and the list no longer reaches it
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frame->findChild<CDlgShowGeodaten*>());
    frame->view()->selectFromOutside(0, false, false);
}

TEST_F(GeodataWindows, GpxDialogWritesTheMarkedTracks)
{
    QTemporaryDir dir;
    frame->view()->selectFromOutside(0, false, false);
    frame->view()->selectFromOutside(2, true, false);
    test::Answers answers;
    answers.onDialog<CDlgGeodatenAusgabe>([&](CDlgGeodatenAusgabe& dlg) {
        EXPECT_EQ(dlg.colourBox()->currentText(), QStringLiteral("Rot"));
        dlg.start(); // no folder yet
        dlg.folderEdit()->setText(dir.filePath(QStringLiteral("neu/GPX")));
        dlg.suffixEdit()->setText(QStringLiteral("abc"));
        dlg.colourBox()->setCurrentIndex(12);
        dlg.start();
        dlg.waitForRun();
        EXPECT_EQ(dlg.counterText(), QStringLiteral("3 von 3"));
        EXPECT_EQ(dlg.outputText(), QStringLiteral("2 GPX-Dateien geschrieben; 1 Eintrag ohne Geodaten."));
        return int(QDialog::Rejected);
    });
    run(cmd::GpxExport);
    ASSERT_EQ(answers.boxes().size(), 1u);
    EXPECT_EQ(answers.boxes()[0].text, QStringLiteral("Kein Ausgabeverzeichnis angegeben."));
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("neu/GPX"))).entryList(QDir::Files),
              (QStringList{"Urlaub Ärmelkanal 0_abc.gpx", "Urlaub Ärmelkanal 2_abc.gpx"}));
    // The choices are there at the next opening; the folder as typed.
    EXPECT_EQ(settings.readString(QStringLiteral("Geodatenausgabe"), QStringLiteral("Verz")), dir.filePath(QStringLiteral("neu/GPX")));
    EXPECT_EQ(settings.readInt(QStringLiteral("Geodatenausgabe"), QStringLiteral("Linienfarbe"), 0), 12);
}

// A track of 200,000 points makes a page beyond what setHtml takes (2 MB): it still loads and
// the line has every point.
// Long tracks are drawn whole: pages around the size where a page given as text would become a
// data address over 2 MiB (1.3, 1.46, 1.5 and 2.5 MB), and one of 200,000 points.
TEST_F(GeodataWindows, ALongTrackIsDrawn)
{
    for (const int points : {52000, 57000, 60000, 100000, 200000}) {
        SCOPED_TRACE(points);
        setTrack(*entry(0), points);
        frame->view()->selectFromOutside(0, false, false);
        run(cmd::ShowGeoData);
        auto* map = frame->findChild<CDlgShowGeodaten*>();
        ASSERT_TRUE(map);
        std::printf("%d points: a page of %lld bytes\n", points, qint64(map->page().toUtf8().size()));
        QSignalSpy loaded(map->view(), &QWebEngineView::loadFinished);
        ASSERT_TRUE(loaded.wait(60000));
        EXPECT_TRUE(loaded.front().front().toBool());
        EXPECT_EQ(script(map->view(), QStringLiteral("flightPath.getLatLngs().length")).toInt(), points);
        map->close();
        delete map;
    }
}
