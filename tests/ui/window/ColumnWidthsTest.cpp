/*
 * Runs one main window with 9001 rows through automatic column sizing, a sort, a manual resize and
 * the saving of its columns, then opens a second window on the same settings store. The store is
 * declared outside the inner block, so it outlives the first window and carries the width over to
 * the second.
 */
#include "WidgetTestSupport.h"
#include "app/SettingsStore.h"
#include "catalog/ListColumns.h"
#include "model/CZelkoraDoc.h"
#include "window/CMainFrame.h"
#include "window/CZelkoraView.h"
#include "window/CatalogListModel.h"
#include "window/CatalogTableView.h"

#include <QHeaderView>
#include <gtest/gtest.h>

using namespace zelkora;

// In a big list the longest file name is measured even where the sample of rows misses it;
// sorting never narrows a column; a width the user sets stays, also in the next window.
TEST(ColumnWidths, LongestNameFitsAndUserWidthsStay)
{
    SettingsStore settings;
    int fileWidth = 0;
    {
        CMainFrame frame(settings);
        frame.document().setDriveSource({});
        // Row 4567 sits in the middle of the list, and the other names have at most nine
        // characters (f9000.mp4), so only that row can push the column to the needed width.
        for (int i = 0; i < 9001; ++i) {
            auto e = std::make_unique<CListData>();
            e->directory = QStringLiteral("/m/");
            e->fileName = i == 4567 ? QStringLiteral("Ein sehr langer Dateiname, den die Stichprobe nicht trifft.mp4")
                                    : QStringLiteral("f%1.mp4").arg(i);
            frame.document().shownEntries.push_back(frame.document().adoptEntry(std::move(e)));
        }
        frame.view()->model()->reset();
        frame.show();
        CZelkoraView* view = frame.view();
        QHeaderView* header = view->list()->horizontalHeader();
        view->autoSizeColumns();
        fileWidth = header->sectionSize(ListColumns::FileName);
        const int needed = view->list()->fontMetrics().horizontalAdvance(
            QStringLiteral("Ein sehr langer Dateiname, den die Stichprobe nicht trifft.mp4"));
        EXPECT_GE(fileWidth, needed);

        view->sort(ListColumns::Duration, true);
        view->autoSizeColumns();
        EXPECT_EQ(header->sectionSize(ListColumns::FileName), fileWidth);

        // 300 is set from outside the sizing code, so the next automatic sizing has to leave it
        // alone.
        header->resizeSection(ListColumns::Type, 300); // as a drag does
        view->autoSizeColumns();
        EXPECT_EQ(header->sectionSize(ListColumns::Type), 300);
        frame.document().setModifiedFlag(false);
        view->saveColumnOrder();
    }
    CMainFrame again(settings);
    again.show();
    // The stored columns are checked only after the view's initial update.
    again.view()->initialUpdate();
    EXPECT_EQ(again.view()->list()->horizontalHeader()->sectionSize(ListColumns::Type), 300);
}
