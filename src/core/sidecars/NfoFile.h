#pragma once

#include "model/CArraySzene.h"
#include "model/OleDate.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace zelkora {

class CListData;

// The texts of an entry as the movie NFO file that Kodi and Jellyfin read beside a video:
//   Beschreibung -> <plot>, followed by the scenes after a line "Szenen:" (one scene a line,
//                   "0:01:05–0:02:10 Text", "–" for a time not set), since those programs
//                   know no scenes of their own and show the plot;
//   Personen     -> one <actor><name> per line;
//   Orte         -> one <tag> per line; Herkunft -> a <tag> "Herkunft: eigener Film" (and the like);
//   Datum        -> <premiered> (the day, with <year>) and <dateadded> (day and time);
//   the file's properties -> <fileinfo><streamdetails> (codecs, size, aspect, play time).
// <title> is the file's name without its extension. Reading takes the same elements and leaves
// out what the file does not have; an NFO written by hand or by those programs is read as far
// as it has them.
class NfoFile
{
public:
    struct Texts
    {
        std::optional<QString> description;
        std::optional<QString> persons; // lines joined by CR LF, as the text pane keeps them
        std::optional<QString> places;
        std::optional<OleDate> date;
        std::optional<int> origin;
        std::optional<CArraySzene> scenes;
    };

    static QByteArray write(CListData& entry);
    // Nothing when the bytes are no movie NFO (not XML, another root element).
    static std::optional<Texts> read(const QByteArray& bytes, QString* error);
    // Takes the texts into the entry: only into empty fields unless overwrite. Whether anything
    // changed.
    static bool apply(CListData& entry, const Texts& texts, bool overwrite);

    // Where the NFO of an entry lies: beside the video ("clip.mp4" -> "clip.nfo"), in a DVD
    // folder "VIDEO_TS.nfo"; with a folder, there under the video's own name only.
    static QString pathFor(CListData& entry, const QString& folder = {});

    // The non-empty lines of a text field (persons, places), trimmed: one name or place each.
    static QStringList lines(const QString& text);

    // The origin texts of the tag ("unbekannt", "eigener Film", "aus dem Internet", "gekaufter Film").
    static QString originText(int origin);
};

} // namespace zelkora
