#include "ExifToolFileList.h"

#include "platform/LocalPath.h"
#include "platform/PlainNameLinks.h"

#include <QDir>
#include <QFileInfo>

namespace zelkora {

namespace {

// The extension of a name when it is plain (ExifTool uses it to tell some formats apart).
QString plainSuffix(const QString& name)
{
    const QString suffix = QFileInfo(name).suffix();
    for (QChar c : suffix) {
        if (!(c.isLetterOrNumber() && c.unicode() < 128))
            return {};
    }
    return suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
}

} // namespace

ExifToolFileList::ExifToolFileList(const std::vector<MetadataParser::File>& files)
{
    m_lines.append(QStringLiteral("--"));
    for (size_t i = 0; i < files.size(); ++i) {
        MetadataParser::File named = files[i];
        bool linked = false;
        if (!isPlainLine(named.fullPath)) {
            named.fullPath.clear();
            if (!m_links)
                m_links = std::make_unique<PlainNameLinks>(QStringLiteral("zelkora-exiftool-XXXXXX"));
            const QString link = m_links->link(files[i].fullPath, QString::number(i) + plainSuffix(files[i].fileName));
            if (!link.isEmpty()) {
                named.fullPath = link;
                named.fileName = QFileInfo(link).fileName();
                linked = true;
            }
        }
        if (!named.fullPath.isEmpty())
            m_lines.append(named.fullPath);
        m_named.push_back(std::move(named));
        m_linked.push_back(linked);
    }
}

ExifToolFileList::~ExifToolFileList() = default;

bool ExifToolFileList::isPlainLine(const QString& path)
{
    // Absolute and clean: never read as an option, as "-" (standard input) or as a comment, and
    // ExifTool prints it back exactly as given; no line break (the only characters ExifTool
    // strips at a line's end).
    if (!path.startsWith(QLatin1Char('/')) || QDir::cleanPath(path) != path)
        return false;
    for (QChar c : path) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar(0))
            return false;
    }
    return true;
}

} // namespace zelkora
