#include "WidgetTestSupport.h"
#include "MediaFixtures.h"
#include "app/SettingsStore.h"
#include "media/MediaInfoLibrary.h"
#include "model/CZelkoraDoc.h"
#include "persistence/ProjectFile.h"
#include "widgets/Prompt.h"
#include "window/CDlgDelete.h"
#include "widgets/JobRunner.h"
#include "widgets/CommandIds.h"
#include "window/CMainFrame.h"
#include "window/CZelkoraView.h"
#include "window/CatalogListModel.h"
#include "window/CatalogTableView.h"

#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace zelkora;

namespace {

// HTML that Qt would guess to be rich text; a picture from /dev/zero would freeze the window,
// so the test names one that cannot be loaded and looks at how the text is shown.
const QString kHostile = QStringLiteral("<b>fett<i><img src=\"nicht-da.png\">&amp;"); // no "/": also a file name

// A tooltip shows its text literally when, read as rich text, it gives back that text.
bool showsLiterally(const QString& tooltip, const QString& text)
{
    if (!Qt::mightBeRichText(tooltip))
        return tooltip == text;
    QTextDocument doc;
    doc.setHtml(tooltip);
    return doc.toPlainText() == text && !tooltip.contains(QStringLiteral("<img"));
}

} // namespace

// A folder, a file name and camera and GPS values made of HTML show literally wherever they
// are shown: status bar, list tooltip, properties pane and its tooltips, any label of the
// window's panes, and the program's message boxes and the removal question.
TEST(HostileText, NamesAndValuesShowLiterally)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(kHostile);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString fileName = kHostile + QStringLiteral(".mp4");
    ASSERT_TRUE(QFile::copy(test::media("clip.mp4"), folder + QLatin1Char('/') + fileName));
    CZelkoraDoc doc;
    doc.setDriveSource({});
    auto e = std::make_unique<CListData>();
    e->directory = folder + QLatin1Char('/');
    e->fileName = fileName;
    e->description = kHostile;
    e->cameraData.values.push_back({QStringLiteral("Camera"), {QStringLiteral("Kameramodell")}, {kHostile}});
    e->geoData.values.push_back(
        {QString(), CMetadaten::geoTagNames(), {"50.1 N", " 8.2 E", " 12 m", " 3 km/h", kHostile, kHostile}});
    const QString path = e->fullPath();
    doc.adoptEntry(std::move(e));
    const QString project = dir.filePath(QStringLiteral("p.zkat"));
    ASSERT_TRUE(ProjectFile::save(doc, project));

    SettingsStore settings;
    MediaInfoLibrary::instance().load();
    auto frame = std::make_unique<CMainFrame>(settings);
    frame->show();
    ASSERT_TRUE(frame->openProject(project));
    frame->pane(cmd::PropertiesPane)->show();
    frame->jobs().waitAll();
    frame->view()->selectFromOutside(0, false, false); // a click on the row
    QApplication::processEvents();

    // Every label that shows the text shows it as plain text; the status bar shows the path.
    int labels = 0;
    for (QLabel* label : frame->findChildren<QLabel*>()) {
        if (!label->text().contains(QStringLiteral("<b>fett")))
            continue;
        ++labels;
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
    }
    EXPECT_GE(labels, 1);
    auto* status = frame->findChild<QLabel*>(QStringLiteral("statusPane%1").arg(int(CMainFrame::PathPane)));
    ASSERT_TRUE(status);
    EXPECT_EQ(status->text(), QDir::toNativeSeparators(path));

    // The list's tooltips, and the properties pane's value tooltips.
    const QAbstractItemModel* model = frame->view()->model();
    for (int column = 0; column < model->columnCount(); ++column) {
        const QModelIndex index = model->index(0, column);
        const QString cell = model->data(index, Qt::DisplayRole).toString();
        EXPECT_TRUE(showsLiterally(model->data(index, Qt::ToolTipRole).toString(), cell)) << column;
    }
    int tooltips = 0;
    for (QTreeWidget* tree : frame->findChildren<QTreeWidget*>()) {
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            for (int column = 0; column < tree->columnCount(); ++column) {
                if (!(*it)->text(column).contains(QStringLiteral("<b>fett")))
                    continue;
                ++tooltips;
                EXPECT_TRUE(showsLiterally((*it)->toolTip(column), (*it)->text(column)))
                    << (*it)->toolTip(column).toStdString();
            }
        }
    }
    EXPECT_GE(tooltips, 2); // the camera value and the track point's values

    // Message boxes (the problems after adding, removal, errors) and the removal question.
    Prompt::Request request;
    request.text = kHostile;
    request.details = kHostile;
    EXPECT_EQ(Prompt::box(nullptr, request)->textFormat(), Qt::PlainText);
    CDlgDelete removal(kHostile, {});
    for (QLabel* label : removal.findChildren<QLabel*>()) {
        if (label->text() == kHostile)
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
    }

    frame->document().setModifiedFlag(false);
    frame.reset();
    MediaInfoLibrary::instance().unload();
}
