#pragma once

#include "MetadataParser.h"

#include <QStringList>
#include <memory>
#include <vector>

namespace zelkora {

class PlainNameLinks;

// The files of one ExifTool run as lines of its argument file. Names are outside input: a line
// break in a name would start a new argument (an option such as "-if", which evaluates Perl),
// and ExifTool strips blanks at the start of a line. So the list begins with the end-of-options
// line, and a path that cannot be one plain line is handed over as a link with a plain name in
// a private temporary folder that lives as long as this object. Output of the run names the
// files as named() does, in the same order as the files given.
class ExifToolFileList
{
public:
    explicit ExifToolFileList(const std::vector<MetadataParser::File>& files);
    ~ExifToolFileList();
    ExifToolFileList(const ExifToolFileList&) = delete;
    ExifToolFileList& operator=(const ExifToolFileList&) = delete;

    // The argument file: "--", then one path per file that could be handed over.
    const QStringList& lines() const { return m_lines; }
    // The files as ExifTool sees them: a link's path in place of a path that needed one, and
    // an empty path for a file that could not be handed over at all.
    const std::vector<MetadataParser::File>& named() const { return m_named; }
    // Whether file i is read through a link (ExifTool then reports the link's folder and name).
    bool isLinked(size_t i) const { return i < m_linked.size() && m_linked[i]; }

    // True when a path can be one plain line of the argument file.
    static bool isPlainLine(const QString& path);

private:
    std::unique_ptr<PlainNameLinks> m_links;
    QStringList m_lines;
    std::vector<MetadataParser::File> m_named;
    std::vector<bool> m_linked;
};

} // namespace zelkora
