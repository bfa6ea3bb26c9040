#pragma once

#include "model/OleDate.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace zelkora {

class CListData;

// The texts of an entry as an XMP sidecar, which photo and video managers (digiKam, darktable,
// Lightroom) read beside a file, written and read with Exiv2:
//   Beschreibung -> dc:description;
//   Personen     -> Iptc4xmpExt:PersonInImage, and as keywords;
//   Orte         -> keywords; all keywords also in lr:hierarchicalSubject as "Personen|Anna" and
//                   "Orte|Köln", which digiKam shows as a tree and which tells them apart again;
//   Datum        -> xmp:CreateDate and photoshop:DateCreated;
//   the first point of the GPS track -> exif:GPSLatitude / exif:GPSLongitude (and altitude).
class XmpFile
{
public:
    struct Texts
    {
        QString description;
        QString persons; // lines joined by CR LF
        QString places;
        std::optional<OleDate> date;
        std::optional<double> latitude, longitude; // degrees, south and west negative
    };

    // The XMP packet; empty with error set when Exiv2 refused.
    static QByteArray write(CListData& entry, QString* error);
    static std::optional<Texts> read(const QByteArray& packet, QString* error);

    // digiKam's "clip.mp4.xmp" beside the video, or "clip.xmp" with baseNameOnly; with a folder,
    // there under the video's own name.
    static QString pathFor(CListData& entry, bool baseNameOnly, const QString& folder = {});
};

} // namespace zelkora
