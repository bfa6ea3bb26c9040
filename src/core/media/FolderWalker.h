#pragma once

#include <QSet>
#include <QString>
#include <functional>

namespace zelkora {

class CFileTypenDataArray;

// Walks a dropped folder depth first and reports every file of an accepted type and every DVD
// folder (a folder with the VIDEO_TS file set and no sub-folder) as one item.
class FolderWalker
{
public:
    // path: a file, or a DVD folder with a trailing "/".
    using Found = std::function<void(const QString& path, bool isDvd)>;

    explicit FolderWalker(const CFileTypenDataArray& types) : m_types(types) {}

    // Number of title sets besides the menu set, or 0 or less when the folder is no DVD folder:
    // equal numbers of .BUP and .IFO files and no sub-folder.
    static int isDvdFolder(const QString& folder);

    // Folders that cannot be read are skipped; a folder reached twice through links is
    // walked once. cancelled, when given, is asked between items.
    void walk(const QString& folder, const Found& found, const std::function<bool()>& cancelled = {});

private:
    void walkFolder(const QString& folder, const Found& found, const std::function<bool()>& cancelled);

    const CFileTypenDataArray& m_types;
    QString m_lastDvdFolder;
    QSet<QString> m_visited;
};

} // namespace zelkora
