/*
 * Makes symbolic links in one temporary folder, which the first link() creates and which goes,
 * links included, when the object is destroyed. A folder that could not be made is dropped again,
 * so the next call makes a new attempt.
 */
#include "PlainNameLinks.h"

#include "LocalPath.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <unistd.h>

namespace zelkora {

PlainNameLinks::PlainNameLinks(QString folderPattern) : m_pattern(std::move(folderPattern)) {}

PlainNameLinks::~PlainNameLinks() = default;

QString PlainNameLinks::link(const QString& target, const QString& name)
{
    if (!m_folder) {
        m_folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QLatin1Char('/') + m_pattern);
        if (!m_folder->isValid()) {
            m_folder.reset();
            return {};
        }
    }
    const QString link = QDir::cleanPath(m_folder->path()) + QLatin1Char('/') + name;
    ::unlink(LocalPath::encode(link).constData()); // a link of the same name made before
    // A relative target would be looked up from the link's own folder, not from the working
    // directory.
    const QString absolute = QFileInfo(target).absoluteFilePath();
    if (::symlink(LocalPath::encode(absolute).constData(), LocalPath::encode(link).constData()) != 0)
        return {};
    return link;
}

} // namespace zelkora
