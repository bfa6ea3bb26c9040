#pragma once

#include "model/CPropValue.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace zelkora {

// Turns ExifTool's output of one run into records per file: camera data (one record per tag
// group) or geodata (one record per track point). Works on plain values, so it runs anywhere
// and the caller stores the records into the entries on the thread that owns them.
class MetadataParser
{
public:
    enum Mode { CameraData = 1, GeoData = 2 };

    struct File
    {
        QString fileName; // as the entry has it, for progress texts
        QString fullPath; // as ExifTool names the file in its markers and file lines
    };

    struct Result
    {
        // Per file of the run, in the run's order: the records read, and whether ExifTool
        // reported on the file at all (a file it could not read keeps its old records).
        std::vector<std::vector<CPropValue>> records;
        std::vector<bool> read;
        // The syntax errors met, each once in the order met.
        QStringList errors;
        bool cancelled = false;
    };

    // The six tag names of every track point, in this order.
    static const QStringList& geoTagNames();

    // cancelled: the run was cancelled (the parse then stops at its first file line or marker).
    // token: the run's marker token (ExifTool::arguments); a line that looks like a marker
    // without it is a value, never a marker.
    static Result parse(Mode mode, const std::vector<File>& files, const QStringList& lines, bool cancelled,
                        const QString& token);
    // The path a geodata marker names, or nothing when the line is no marker of this run.
    static std::optional<QString> markerPath(const QString& line, const QString& token);

private:
    static void parseGeoData(const std::vector<File>& files, const QStringList& lines, const QString& token,
                             Result& result);
    static void parseCameraData(const std::vector<File>& files, const QStringList& lines, Result& result);
};

} // namespace zelkora
