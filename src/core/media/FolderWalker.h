#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

namespace zelkora {

class CFileTypenDataArray;

// Walks a dropped folder depth first and reports every file of an accepted type and every DVD
// folder (a folder with the VIDEO_TS file set and no sub-folder) as one item. Names are taken
// byte for byte (see LocalPath), so files whose names are not UTF-8 are found too.
class FolderWalker
{
public:
    // path: a file, or a DVD folder with a trailing "/".
    using Found = std::function<void(const QString& path, bool isDvd)>;

    explicit FolderWalker(const CFileTypenDataArray& types) : m_types(types) {}

    // Number of title sets besides the menu set, or 0 or less when the folder is no DVD folder:
    // equal numbers of .BUP and .IFO files and no sub-folder.
    static int isDvdFolder(const QString& folder);

    // A folder reached twice through links is walked once. cancelled, when given, is asked
    // between items. Folders that cannot be read and files found that cannot be read are
    // noted in problems(); files of types not ticked are counted in leftOutByType().
    void walk(const QString& folder, const Found& found, const std::function<bool()>& cancelled = {});

    // Notes a file that was taken although it cannot be read (so its properties stay empty).
    void noteUnreadable(const QString& path, int error);
    // Notes an item left out because it is a pipe, a device or a socket, not a video.
    void noteNotAFile(const QString& path);

    // German lines, one per folder or file, over every walk of this walker.
    const QStringList& problems() const { return m_problems; }
    int leftOutByType() const { return m_leftOutByType; }
    // DVD folders walked past because the type DVD is not ticked (their files are not counted
    // as files: "DVD" is among leftOutTypes()).
    int leftOutDvds() const { return m_leftOutDvds; }
    // Their types (upper case, each once, in the order met).
    const QStringList& leftOutTypes() const { return m_leftOutTypes; }

private:
    void noteUnreadableFolder(const QString& folder, int error);
    void walkFolder(const QString& folder, const Found& found, const std::function<bool()>& cancelled);

    const CFileTypenDataArray& m_types;
    QSet<QString> m_visited;
    QStringList m_problems;
    int m_leftOutByType = 0;
    int m_leftOutDvds = 0;
    QStringList m_leftOutTypes;
};

} // namespace zelkora
