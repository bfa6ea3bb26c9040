#pragma once

#include "archive/StringPool.h"
#include "model/CListData.h"

#include <QFile>
#include <QString>
#include <memory>

namespace zelkora {

class ArchiveReader;

// Reads a project file entry by entry, so that a caller may hold one entry at a time (zkat
// dump) or all of them (the document). Every failure ends in a German text that names the file
// and the reason: a file that cannot be opened, one that is no regular file, one that ends
// early or holds an impossible length, or one whose lengths ask for more memory than there is.
class ProjectReader
{
public:
    ProjectReader();
    ~ProjectReader();

    // Opens the file and reads the list version and the entry count.
    bool open(const QString& path);
    // Reads from an open device (its remaining bytes); name stands for it in messages.
    bool open(QIODevice* device, const QString& name);
    int32_t listVersion() const { return m_listVersion; }
    int32_t count() const { return m_count; }

    // The next entry; null after the last one or on a failure (then failed() is true).
    // entryVersion, when given, receives the version stored in the record.
    std::unique_ptr<CListData> next(int32_t* entryVersion = nullptr);

    bool failed() const { return !m_error.isEmpty(); }
    const QString& errorText() const { return m_error; }

    // Opens path for reading into file; refuses folders and devices (reading /dev/zero would
    // never end) and, unless pipesToo, pipes. Returns the German reason when it cannot, else "".
    static QString openForReading(QFile& file, const QString& path, bool pipesToo);

private:
    template<typename F>
    bool guarded(F&& read);

    QString m_path;
    QFile m_file;
    StringPool m_pool;
    std::unique_ptr<ArchiveReader> m_ar;
    QString m_error;
    int32_t m_listVersion = 0;
    int32_t m_count = 0;
    int32_t m_read = 0;
};

} // namespace zelkora
