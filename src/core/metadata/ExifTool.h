#pragma once

#include "MetadataParser.h"

#include <QString>
#include <QStringList>

namespace zelkora {

class SettingsStore;

// The ExifTool program: where it is and how it is asked for camera data and GPS tracks.
class ExifTool
{
public:
    // The program named in the settings ("ExifTool" in section "Ini") when it is executable,
    // else "exiftool" from PATH; empty when there is none.
    static QString programPath(const QString& configured);
    // The same with the program named in the settings.
    static QString programPath(const SettingsStore& settings);
    // What to tell the user when ExifTool cannot be found, with the package to install.
    static QString missingText();
    // The arguments of one run; the file list follows on standard input, one path a line
    // (ExifToolFileList), after every option. The geodata markers carry the run's token, so
    // that no value of a file can pass for one.
    static QStringList arguments(MetadataParser::Mode mode, const QString& token);
    // A token no file can know in advance.
    static QString newToken();
};

} // namespace zelkora
