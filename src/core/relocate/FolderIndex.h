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
// size and modification time. Folders are read on several threads; symbolic links are never
// followed (neither out of the searched folders nor into loops), and a folder met twice (the
// searched folders overlap) is read once.
class FolderIndex
{
public:
    struct File
    {
        QString path;
        QString name;
        QString folderName; // the last part of the folder that holds it
        int64_t size = 0;
        int64_t modified = 0; // seconds since 1970
    };

    // Files whose type is accepted by types (all files when types is empty). cancelled is
    // asked between folders; progress(folders read) is called from the reading threads.
    void build(const QStringList& roots, const CFileTypenDataArray& types, int threads,
               const std::function<bool()>& cancelled = {}, const std::function<void(int)>& progress = {});

    const std::vector<File>& files() const { return m_files; }
    std::vector<const File*> withName(const QString& name) const;
    std::vector<const File*> withSize(int64_t size) const;
    int foldersRead() const { return m_folders; }
    // Folders that could not be read, one German line each.
    const QStringList& problems() const { return m_problems; }

private:
    std::vector<File> m_files;
    QMultiHash<QString, size_t> m_byName;
    QMultiHash<int64_t, size_t> m_bySize;
    int m_folders = 0;
    QStringList m_problems;
};

} // namespace zelkora
