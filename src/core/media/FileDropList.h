#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace zelkora {

class CFileTypenDataArray;

// What a list of dropped or pasted paths adds to a catalogue: a project file opens instead
// (and ends the list), folders are walked, a single item is always taken, other files only
// when their type is ticked. Nothing is left out without a word: see Result.
class FileDropList
{
public:
    struct Result
    {
        QString projectToOpen; // set when a project file ended the processing
        int added = 0;
        // Items that were skipped or taken without being readable, one German line each.
        QStringList problems;
        // Files in walked folders whose type is not ticked, and those types (upper case, once).
        int leftOutByType = 0;
        int leftOutDvds = 0; // DVD folders, the type DVD not being ticked
        QStringList leftOutTypes;
        // Files and DVD folders the catalogue holds already, left out unless asked for again.
        std::vector<std::pair<QString, bool>> alreadyKnown;
    };
    // path: a media file, or a DVD folder with a trailing "/".
    using Add = std::function<void(const QString& path, bool isDvd)>;

    static Result process(const QStringList& items, const CFileTypenDataArray& types, const Add& add,
                          const std::function<bool()>& cancelled = {});
    static bool isProjectFile(const QString& path);
    // "3 Dateien wurden ausgelassen, weil ihr Typ nicht angehakt ist (WHERE)."
    static QString leftOutText(int count, const QString& where);
    // "1 DVD-Ordner wurde ausgelassen (Typ DVD nicht angehakt)."
    static QString leftOutDvdText(int count);
    // "16 Dateien sind schon im Katalog und wurden nicht noch einmal aufgenommen."
    static QString alreadyKnownText(int count);
};

} // namespace zelkora
