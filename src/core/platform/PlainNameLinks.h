#pragma once

#include <QString>

#include <memory>

class QTemporaryDir;

namespace zelkora {

// Links with plain names to files whose names another program cannot take as they are (bytes
// that are not UTF-8, line breaks): in a private folder of our own (mode 0700, a random name)
// that is made on first use and goes with this object.
class PlainNameLinks
{
public:
    // folderPattern: the folder's name in the temporary folder, ending in "XXXXXX".
    explicit PlainNameLinks(QString folderPattern);
    ~PlainNameLinks();
    PlainNameLinks(const PlainNameLinks&) = delete;
    PlainNameLinks& operator=(const PlainNameLinks&) = delete;

    // A link named name (a plain name of our choosing) to the target; empty when none could
    // be made.
    QString link(const QString& target, const QString& name);

private:
    QString m_pattern;
    std::unique_ptr<QTemporaryDir> m_folder;
};

} // namespace zelkora
