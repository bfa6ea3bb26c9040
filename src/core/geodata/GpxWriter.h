#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <vector>

#include "model/CPropValue.h"

namespace zelkora {

class CListData;
class CMetadaten;
class SettingsStore;

// GPS tracks as GPX 1.1 files, one per entry: a track of one segment whose points are the
// entry's geodata records, with the colour Garmin's programs show it in.
class GpxWriter
{
public:
    struct Colour
    {
        const char* german;  // shown in the colour box
        const char* english; // written into the file
        QColor swatch;
    };
    static const std::vector<Colour>& colours();
    static constexpr int kDefaultColour = 9; // "Rot"

    // "Geodatenausgabe": "Verz", "Zusatz", "Linienfarbe", and the address the files name as
    // their maker ("Webseite").
    struct Settings
    {
        QString folder;
        QString suffix;
        int colour = kDefaultColour;
        QString link;
    };
    static Settings readSettings(const SettingsStore& settings);
    static void writeSettings(SettingsStore& settings, const Settings& values);

    // The file of an entry: "00125.mts" with suffix "abc" gives "00125_abc.gpx". Only the base
    // name counts ("../Touren/a.mov" gives "a.gpx"), separators in the suffix become "_", and a
    // name of dots alone gives "" (refused).
    static QString fileName(const QString& mediaFileName, const QString& suffix);

    // The values of a track point as GPX wants them: "48.1 S" -> "-48.1", " 11.5 W" -> "-11.5",
    // " 512.3 m" -> "512.3", " 3 m Below Sea Level" -> "-3"; an elevation that is no number
    // gives "" (no element).
    static QString latitude(const QString& stored);
    static QString longitude(const QString& stored);
    static QString elevation(const QString& stored);
    // The time of a point, trimmed (a schema reader takes no blank in a date): the sample's own
    // GPS date and time where the file had one, else the video's creation date; "" when neither
    // is a date and time GPX can take (a bare GPS time of day names no day).
    static QString pointTime(const QStringList& values);

    // The whole file (UTF-8, CR LF). False when a record has fewer than six values.
    static bool text(const CMetadaten& geo, const QString& trackName, const QString& colourName,
                     const QString& link, const QDateTime& exportTime, QByteArray* out);

    struct Outcome
    {
        int written = 0;
        QStringList failed;  // output paths
        QStringList reasons; // for each of them why (German), empty where the track itself is the fault
    };
    // What a file is made of: copies, so that the files can be written on any thread.
    struct Track
    {
        QString fileName;
        std::vector<CPropValue> points;
    };
    static std::vector<Track> tracksOf(const std::vector<CListData*>& entries);
    // Writes the files of the tracks that have points; stops before the next file when cancel
    // is set.
    static Outcome write(const std::vector<Track>& tracks, const QString& folder, const Settings& settings,
                         const QDateTime& exportTime, const std::function<void(int, int, const QString&)>& progress,
                         const std::atomic<int>* cancel);
    // Writes the files of the entries that have geodata into folder (made when missing), each
    // whole or not at all. progress(counter from 1, total, output path or empty) is told per entry.
    static Outcome write(const std::vector<CListData*>& entries, const QString& folder, const Settings& settings,
                         const QDateTime& exportTime,
                         const std::function<void(int, int, const QString&)>& progress = {});
    // Makes the output folder with its parents; the message when it is empty or cannot be made,
    // else empty.
    static QString prepareFolder(const QString& folder);
    // "Folgende Ausgabedateien konnten nicht gebildet werden:" with the paths, each with its
    // reason where there is one (a full disk, no permission).
    static QString failureText(const Outcome& outcome);
    // What a run over this many entries made: "2 GPX-Dateien geschrieben; 1 Eintrag ohne
    // Geodaten." (the files that failed are named by failureText).
    static QString writtenText(const Outcome& outcome, int entries);
};

} // namespace zelkora
