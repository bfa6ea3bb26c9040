#include "ListColumns.h"

#include "model/GermanNumbers.h"

#include "model/CListData.h"
#include "model/TimeHms.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zelkora {

namespace {

const CMediaInfoData kNoRecord;

const CMediaInfoData& media(const CListData& e) { return e.mediaInfo ? *e.mediaInfo : kNoRecord; }

template<typename T>
int threeWay(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

bool isTextColumn(int column)
{
    return column == ListColumns::FileName || column == ListColumns::Directory
           || column == ListColumns::Type || column == ListColumns::AspectRatio;
}

QString textKey(CListData& e, int column)
{
    switch (column) {
    case ListColumns::FileName: return e.fileName;
    case ListColumns::Directory: return e.effectiveDirectory();
    case ListColumns::Type: return e.type;
    default: return e.aspectRatioText();
    }
}

double numericKeyRaw(const CListData& e, int column)
{
    const CMediaInfoData& m = media(e);
    switch (column) {
    case ListColumns::Duration: return double(m.duration);
    case ListColumns::Date: return e.date.value;
    case ListColumns::Width: return m.width;
    case ListColumns::Height: return m.height;
    case ListColumns::FrameRate: return m.frameRate;
    case ListColumns::VideoBitRate: return m.videoBitRate;
    case ListColumns::FrameCount: return m.frameCount;
    case ListColumns::AudioBitRate: return m.audioBitRate;
    case ListColumns::GeoCount: return double(e.geoData.count());
    default: return 0.0;
    }
}

// A damaged file may hold NaN; ranking it below every number keeps the sort order strict.
double numericKey(const CListData& e, int column)
{
    const double v = numericKeyRaw(e, column);
    return std::isnan(v) ? -std::numeric_limits<double>::infinity() : v;
}

} // namespace

QString ListColumns::title(int column)
{
    static const char* const titles[Count] = {
        "Dateiname", "Verzeichnis", "Typ",          "Spieldauer",    "Datum",
        "Verhältnis", "Breite",     "Höhe",         "Bilder/Sek.",   "Video-Bitrate",
        "Bildanzahl", "Audio-Bitrate", "Anz. Geodaten",
    };
    return column >= 0 && column < Count ? QString::fromUtf8(titles[column]) : QString();
}

bool ListColumns::isRightAligned(int column) { return column >= Width && column < Count; }

QString ListColumns::cellText(CListData& e, int column)
{
    const CMediaInfoData& m = media(e);
    switch (column) {
    case FileName: return e.fileName;
    case Directory: return e.effectiveDirectory();
    case Type: return e.type;
    case Duration: return TimeHms::format(m.duration);
    case Date: return e.date.listText();
    case AspectRatio: return e.aspectRatioText();
    case Width: return QString::number(m.width);
    case Height: return QString::number(m.height);
    case FrameRate: return GermanNumbers::decimal2(m.frameRate);
    case VideoBitRate: return QString::number(m.videoBitRate / 1000) + QLatin1String(" kbps");
    case FrameCount: return QString::number(m.frameCount);
    case AudioBitRate: return QString::number(m.audioBitRate / 1000) + QLatin1String(" kbps");
    case GeoCount: return QString::number(e.geoData.count());
    default: return {};
    }
}

int ListColumns::compare(CListData& a, CListData& b, int column)
{
    if (isTextColumn(column))
        return textKey(a, column).compare(textKey(b, column), Qt::CaseInsensitive);
    if (column == Duration)
        return threeWay(media(a).duration, media(b).duration);
    return threeWay(numericKey(a, column), numericKey(b, column));
}

void ListColumns::sort(std::vector<CListData*>& rows, int column, bool ascending)
{
    if (rows.size() < 2)
        return;
    if (isTextColumn(column)) {
        std::vector<std::pair<QString, CListData*>> keyed;
        keyed.reserve(rows.size());
        for (CListData* e : rows)
            keyed.emplace_back(textKey(*e, column).toCaseFolded(), e);
        std::sort(keyed.begin(), keyed.end(), [ascending](const auto& x, const auto& y) {
            const int c = QStringView(x.first).compare(QStringView(y.first));
            return ascending ? c < 0 : c > 0;
        });
        for (size_t i = 0; i < rows.size(); ++i)
            rows[i] = keyed[i].second;
        return;
    }
    if (column == Duration) {
        // 64-bit milliseconds compare exactly; a double would merge very long play times.
        std::sort(rows.begin(), rows.end(), [ascending](CListData* x, CListData* y) {
            const int c = threeWay(media(*x).duration, media(*y).duration);
            return ascending ? c < 0 : c > 0;
        });
        return;
    }
    std::vector<std::pair<double, CListData*>> keyed;
    keyed.reserve(rows.size());
    for (CListData* e : rows)
        keyed.emplace_back(numericKey(*e, column), e);
    std::sort(keyed.begin(), keyed.end(), [ascending](const auto& x, const auto& y) {
        return ascending ? x.first < y.first : y.first < x.first;
    });
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = keyed[i].second;
}

} // namespace zelkora
