#pragma once

#include "CStartProg.h"
#include "MetadataParser.h"

#include <atomic>
#include <vector>

namespace zelkora {

class CListData;

// One run of ExifTool over many files: started once with the whole file list, its output
// parsed into records per file. Takes paths and gives back records, so that it can run on a
// worker thread; apply() stores the records into the entries on the thread that owns them.
class MetadataRun
{
public:
    struct Outcome
    {
        bool started = false;
        QString startError;
        MetadataParser::Result result;
        // What ExifTool said on standard error (its reasons for files it could not read).
        QString errorOutput;
    };

    // The files of these entries (DVD folders are left out: ExifTool would read every file in
    // them). Blocks until ExifTool has ended or was stopped at a marker with cancel set.
    // onFile is called for each file ExifTool reports on while it reads (geodata only).
    static Outcome run(const QString& exiftool, MetadataParser::Mode mode,
                       const std::vector<MetadataParser::File>& files, const std::atomic<int>* cancel,
                       const std::function<void(const QString& name, int index)>& onFile = {});

    // The same over jobs ExifTool processes side by side, each started once with its share of
    // the list (contiguous slices, so that the results keep the list's order). onFile may then
    // be called from several threads, one call at a time, with a running count.
    static Outcome run(const QString& exiftool, MetadataParser::Mode mode,
                       const std::vector<MetadataParser::File>& files, int jobs, const std::atomic<int>* cancel,
                       const std::function<void(const QString& name, int index)>& onFile = {});

    static std::vector<MetadataParser::File> filesOf(const std::vector<CListData*>& entries);
    static std::vector<CListData*> withFiles(const std::vector<CListData*>& entries);

    // Replaces the camera data or geodata of every entry ExifTool read (in the order of
    // filesOf; a null entry is passed over); an entry it could not read keeps what it had.
    // Answers how many changed.
    static int apply(MetadataParser::Mode mode, const std::vector<CListData*>& entries,
                     const MetadataParser::Result& result);
    // The entries ExifTool could not read, as lines for the closing message ("" when none).
    static QString failureText(const std::vector<CListData*>& entries, const Outcome& outcome);
};

} // namespace zelkora
