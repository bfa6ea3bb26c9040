#pragma once

#include "model/CPropValue.h"

#include <QString>
#include <QStringList>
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
        QString fileName; // as the entry has it, for the geodata markers
        QString fullPath; // for the camera data file lines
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
    static Result parse(Mode mode, const std::vector<File>& files, const QStringList& lines, bool cancelled);

private:
    static void parseGeoData(const std::vector<File>& files, const QStringList& lines, Result& result);
    static void parseCameraData(const std::vector<File>& files, const QStringList& lines, Result& result);
};

} // namespace zelkora
