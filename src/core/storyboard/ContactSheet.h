#pragma once

#include "Storyboard.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <QStringList>

namespace zelkora {

class CListData;

// One picture of a video for looking through a collection on paper or screen: a header with
// what the entry says of the file (name, size, play time, resolution, codecs, date) above a grid
// of its storyboard frames, each with its time in the lower right corner. Drawn in the look's
// font and colours. Needs a Gui application (fonts).
class ContactSheet
{
public:
    struct Look
    {
        QColor background = Qt::white;
        QColor text = Qt::black;
        QColor quiet = QColor(0x60, 0x60, 0x60); // the second header line
        QFont font;
    };

    // The header lines of an entry: the file name, then size, play time, resolution, codecs and
    // date as far as they are known, joined by " · ".
    static QStringList headerOf(CListData& entry);
    // columns: frames side by side (1..16); the frames keep their size.
    static QImage draw(const QStringList& header, const Storyboard& board, int columns, const Look& look);
    // The file the sheet of an entry goes to in folder: the file's base name (a DVD folder's
    // name) with ".jpg" or ".png", never a path out of the folder; empty for no usable name.
    static QString fileFor(CListData& entry, const QString& folder, const QString& format);
    // JPEG (quality 90) or PNG by the file's extension; false when it could not be written.
    static bool save(const QImage& sheet, const QString& file);

    static constexpr int kDefaultColumns = 4;
};

} // namespace zelkora
