#pragma once

#include "jobs/Job.h"

#include <QStringList>
#include <vector>

namespace zelkora {

class CListData;

// Sidecar files of entries (NFO or XMP): beside each video where its folder is there and
// writable, else (or with intoFolder always) into folder under the video's own name. The files'
// contents are made here on the owning thread; the worker only writes them. A file that is there
// already is left as it is unless overwrite.
class SidecarExportJob : public Job
{
public:
    enum class Kind { Nfo, Xmp };
    struct Options
    {
        QString folder;          // where the file goes when it cannot go beside the video
        bool intoFolder = false; // every file into folder
        bool overwrite = false;
        Kind kind = Kind::Nfo;
        bool baseNameOnly = false; // XMP: "clip.xmp" instead of digiKam's "clip.mp4.xmp"
    };

    SidecarExportJob(const std::vector<CListData*>& entries, const Options& options);

    QString title() const override;
    void run(JobContext& context) override;

    // Files that exist already where the files would be written (asked before a run).
    static QStringList existing(const std::vector<CListData*>& entries, const Options& options);
    // Entries whose file has no place: the video's folder is not there or not writable and no
    // folder was given.
    static int withoutPlace(const std::vector<CListData*>& entries, const Options& options);

    const QStringList& written() const { return m_written; }
    const QStringList& kept() const { return m_kept; } // there already, not overwritten
    // "path: reason" of what could not be written.
    const QStringList& failed() const { return m_failed; }

private:
    static QString targetOf(CListData& entry, const Options& options);

    struct Item
    {
        QString target; // empty: no place
        QString source; // the video, for messages
        QByteArray bytes;
        QString error; // the content could not be made
    };
    std::vector<Item> m_items;
    Options m_options;
    QStringList m_written, m_kept, m_failed;
};

} // namespace zelkora
