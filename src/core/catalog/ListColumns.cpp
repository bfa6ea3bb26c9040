#include "ListColumns.h"

#include "model/GermanNumbers.h"

#include "model/CListData.h"
#include "model/TimeHms.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>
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

namespace {

// A row as the sort sees it: a key that orders most pairs by itself, and the row before the
// sort, which is also the place of its whole folded text that decides ties. 24 bytes: a million
// rows are sorted, and zkat's peak memory is the catalogue's plus this.
struct SortKey
{
    uint64_t prefix;
    uint64_t more; // texts: the next four units
    uint32_t text;
};

// Four UTF-16 units of a folded text from a place on as one number that orders as the text
// does; shorter texts end in zeros, so a tie on this number always goes on to the whole texts.
uint64_t unitsAt(QStringView text, qsizetype from)
{
    uint64_t units = 0;
    const qsizetype n = std::clamp<qsizetype>(text.size() - from, 0, 4);
    for (qsizetype i = 0; i < n; ++i)
        units |= uint64_t(text[from + i].unicode()) << (48 - 16 * i);
    return units;
}

// Doubles as unsigned numbers of the same order: negatives mirrored below the positives.
uint64_t orderedBits(double value)
{
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return (bits & 0x8000000000000000ull) ? ~bits : bits | 0x8000000000000000ull;
}

// Sorts the two halves at once on a large list (a million rows take half the time on two
// cores), then merges them.
template<typename Less>
void sortInHalves(std::vector<SortKey>& keys, Less less)
{
    constexpr size_t kAlone = 2048;
    if (keys.size() < kAlone || std::thread::hardware_concurrency() < 2) {
        std::sort(keys.begin(), keys.end(), less);
        return;
    }
    const auto middle = keys.begin() + std::ptrdiff_t(keys.size() / 2);
    std::thread other([&] { std::sort(middle, keys.end(), less); });
    std::sort(keys.begin(), middle, less);
    other.join();
    std::inplace_merge(keys.begin(), middle, keys.end(), less);
}

} // namespace

void ListColumns::sort(std::vector<CListData*>& rows, int column, bool ascending, std::vector<int>* order)
{
    if (rows.size() < 2) {
        if (order)
            order->assign(rows.size(), 0);
        return;
    }
    std::vector<SortKey> keys;
    keys.reserve(rows.size());
    std::vector<QString> folded;
    if (isTextColumn(column)) {
        // Each text is folded once, not per comparison. Entries share the texts of a folder or
        // a type; their folded forms are shared too (a small table of the texts folded last), so
        // that a million rows cost no million copies and equal texts compare at once.
        folded.reserve(rows.size());
        constexpr size_t kRecent = 4096;
        // A slot holds its text, so no other text can take that text's place in memory meanwhile.
        std::vector<std::pair<QString, QString>> recent(kRecent);
        for (CListData* e : rows) {
            QString text = textKey(*e, column);
            auto& slot = recent[(reinterpret_cast<uintptr_t>(text.constData()) >> 4) % kRecent];
            if (slot.first.constData() != text.constData() || slot.first.size() != text.size() || text.isEmpty())
                slot = {text, text.toCaseFolded()};
            folded.push_back(slot.second);
        }
        // What every text begins with ("clip ", "/media/anna/filme/") decides nothing: the
        // numbers of the keys start after it, so that most pairs are ordered by them alone
        // and the texts themselves are seldom read.
        qsizetype common = folded.front().size();
        for (const QString& f : folded) {
            common = std::min(common, f.size());
            qsizetype i = 0;
            while (i < common && f[i] == folded.front()[i])
                ++i;
            common = i;
        }
        for (size_t i = 0; i < rows.size(); ++i)
            keys.push_back({unitsAt(folded[i], common), unitsAt(folded[i], common + 4), uint32_t(i)});
        sortInHalves(keys, [&folded, common, ascending](const SortKey& x, const SortKey& y) {
            if (x.prefix != y.prefix)
                return ascending ? x.prefix < y.prefix : y.prefix < x.prefix;
            if (x.more != y.more)
                return ascending ? x.more < y.more : y.more < x.more;
            const QString& a = folded[x.text];
            const QString& b = folded[y.text];
            if (a.constData() == b.constData() && a.size() == b.size())
                return false;
            const int c = QStringView(a).mid(common).compare(QStringView(b).mid(common));
            return ascending ? c < 0 : c > 0;
        });
    } else {
        for (CListData* e : rows) {
            // 64-bit milliseconds compare exactly; a double would merge very long play times.
            const uint64_t key = column == Duration ? uint64_t(media(*e).duration) ^ 0x8000000000000000ull
                                                    : orderedBits(numericKey(*e, column));
            keys.push_back({key, 0, uint32_t(keys.size())});
        }
        sortInHalves(keys, [ascending](const SortKey& x, const SortKey& y) {
            return ascending ? x.prefix < y.prefix : y.prefix < x.prefix;
        });
    }
    folded = {};
    std::vector<CListData*> sorted(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        sorted[i] = rows[keys[i].text];
    rows.swap(sorted);
    if (order) {
        order->resize(rows.size());
        for (size_t i = 0; i < rows.size(); ++i)
            (*order)[i] = int(keys[i].text);
    }
}

} // namespace zelkora
