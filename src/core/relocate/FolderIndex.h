#pragma once

#include "extras/CFileTypenDataArray.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

namespace zelkora {

// The video files below some folders, read once: path, name, the name of the folder holding it,
// and, when first asked for, size and modification time (reading them costs more than reading
// the folders, and most searches need them only for a few files of the right name). Folders
// are read on several threads; symbolic links are never followed (neither out of the searched
// folders nor into loops), and a folder met twice (the searched folders overlap) is read once.
class FolderIndex
{
public:
    struct File
    {
        QString path;
        QString name;
        QString folderName; // the last part of the folder that holds it
        // -1 until asked for (size()), then the size in bytes and the modification time in
        // seconds since 1970; -1 after that when the file cannot be read.
        mutable int64_t size = -1;
        mutable int64_t modified = -1;
        mutable bool statted = false;
    };

    // Files whose type is accepted by types (all files when types is empty). cancelled is
    // asked between folders; progress(folders read) is called from the reading threads.
    void build(const QStringList& roots, const CFileTypenDataArray& types, int threads,
               const std::function<bool()>& cancelled = {}, const std::function<void(int)>& progress = {});

    const std::vector<File>& files() const { return m_files; }
    std::vector<const File*> withName(const QString& name) const;
    // The files of this size (the sizes of all files are read the first time).
    std::vector<const File*> withSize(int64_t size) const;
    // The file's size, read now if it was not yet.
    int64_t sizeOf(const File& file) const;
    int foldersRead() const { return m_folders; }
    // Folders that could not be read, one German line each.
    const QStringList& problems() const { return m_problems; }

private:
    std::vector<File> m_files;
    // (hash of the name, file) in order: a million names without a million hash nodes.
    std::vector<std::pair<size_t, size_t>> m_byName;
    mutable QMultiHash<int64_t, size_t> m_bySize;
    mutable bool m_sized = false;
    int m_folders = 0;
    QStringList m_problems;
};

} // namespace zelkora
