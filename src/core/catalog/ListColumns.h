#pragma once

#include <QString>
#include <vector>

namespace zelkora {

class CListData;

// The thirteen columns of the catalogue list: titles, alignment, cell texts and sort order.
// The list view, CSV export, printing and zkat all read rows through here.
class ListColumns
{
public:
    enum Column {
        FileName, Directory, Type, Duration, Date, AspectRatio, Width, Height, FrameRate,
        VideoBitRate, FrameCount, AudioBitRate, GeoCount,
        Count
    };

    static QString title(int column);
    static bool isRightAligned(int column);
    // The text the list shows; reading the folder may carry it over to today's mount point.
    static QString cellText(CListData& entry, int column);
    // <0, 0, >0 as the list sorts by this column (ascending).
    static int compare(CListData& a, CListData& b, int column);
    // Sorts the rows by one column. Text keys are built once per row, so the comparison
    // never re-reads folders or re-folds case. Not stable, like the list's own sort.
    // order: where each new row was before (new row i was old row (*order)[i]).
    static void sort(std::vector<CListData*>& rows, int column, bool ascending, std::vector<int>* order = nullptr);
};

} // namespace zelkora
