/*
 * Converts between the raw bytes of file names and QString without losing bytes that are not
 * UTF-8, and offers file queries on top of that. decode() turns each invalid byte into a lone low
 * surrogate and encode() turns it back, so a name read by list() still reaches the same file. The
 * queries pass their paths through encode() before calling the system.
 */
#include "LocalPath.h"

#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelkora {

namespace {

// An invalid byte is added to this base: 0xFF becomes U+DCFF. Valid UTF-8 never decodes to a lone
// surrogate, so the two cannot be confused.
constexpr char16_t kEscapeBase = 0xDC00;

// Length of the valid UTF-8 sequence at p (at most n bytes), 0 when it is not valid.
int validSequence(const uchar* p, qsizetype n, char32_t* cp)
{
    // Needs at least one byte. The lead byte gives the length and the first bits, each following
    // byte adds six: C3 A4 starts with 3 and ends as (3 << 6) | 0x24 = 0xE4.
    const uchar b = p[0];
    int len;
    char32_t c;
    if (b < 0x80) {
        *cp = b;
        return 1;
    } else if (b >= 0xC2 && b <= 0xDF) {
        len = 2;
        c = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
        len = 3;
        c = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        len = 4;
        c = b & 0x07;
    } else {
        // A continuation byte without a lead, or a lead that could only begin an overlong or too
        // large value.
        return 0;
    }
    if (n < len)
        return 0;
    for (int i = 1; i < len; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (p[i] & 0x3F);
    }
    // Overlong forms, surrogates and values beyond Unicode are not valid UTF-8.
    if ((len == 3 && c < 0x800) || (len == 4 && (c < 0x10000 || c > 0x10FFFF)) || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    *cp = c;
    return len;
}

bool statOf(const QString& path, struct stat* st)
{
    return ::stat(LocalPath::encode(path).constData(), st) == 0;
}

} // namespace

QString LocalPath::decode(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        char32_t cp = 0;
        const int len = validSequence(p + i, n - i, &cp);
        if (len == 0) {
            // Only this one byte is escaped; the search for a valid sequence resumes at the next.
            out.append(QChar(char16_t(kEscapeBase + p[i])));
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            out.append(QChar::highSurrogate(cp));
            out.append(QChar::lowSurrogate(cp));
        } else {
            out.append(QChar(char16_t(cp)));
        }
        i += len;
    }
    return out;
}

QByteArray LocalPath::encode(const QString& path)
{
    if (!hasRawBytes(path))
        return path.toUtf8();
    QByteArray out;
    out.reserve(path.size() * 2);
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t u = path.at(i).unicode();
        // A low surrogate behind a high one is half of a real character: U+10080 is stored as D800
        // DC80, and its second half must not become byte 0x80.
        const bool pairedLow = i > 0 && QChar::isHighSurrogate(path.at(i - 1).unicode());
        if (u >= kEscapeBase + 0x80 && u <= kEscapeBase + 0xFF && !pairedLow) {
            // The ordinary text before the escape is converted as one run, so surrogate pairs in
            // it stay together.
            out += QStringView(path).mid(runStart, i - runStart).toUtf8();
            out += char(u - kEscapeBase);
            runStart = i + 1;
        }
    }
    out += QStringView(path).mid(runStart).toUtf8();
    return out;
}

bool LocalPath::hasRawBytes(const QString& path)
{
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t u = path.at(i).unicode();
        if (u >= kEscapeBase + 0x80 && u <= kEscapeBase + 0xFF
            && !(i > 0 && QChar::isHighSurrogate(path.at(i - 1).unicode())))
            return true;
    }
    return false;
}

QString LocalPath::fromUrl(const QUrl& url)
{
    // The fully encoded path is plain ASCII, so Latin-1 loses nothing, and a %FF in it arrives at
    // decode() as the raw byte.
    return decode(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
}

QString LocalPath::withSlash(const QString& folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

bool LocalPath::exists(const QString& path)
{
    struct stat st;
    return statOf(path, &st);
}

bool LocalPath::isDir(const QString& path)
{
    struct stat st;
    return statOf(path, &st) && S_ISDIR(st.st_mode);
}

bool LocalPath::isFile(const QString& path)
{
    struct stat st;
    return statOf(path, &st) && S_ISREG(st.st_mode);
}

QDateTime LocalPath::lastModified(const QString& path)
{
    struct stat st;
    if (!statOf(path, &st))
        return {};
    return QDateTime::fromMSecsSinceEpoch(qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000);
}

int LocalPath::readError(const QString& path)
{
    // O_NONBLOCK keeps the open from waiting for a writer when the path is a pipe.
    const int fd = ::open(encode(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return errno;
    ::close(fd);
    return 0;
}

std::vector<LocalPath::Entry> LocalPath::list(const QString& folder, bool followLinks, int* error)
{
    std::vector<Entry> items;
    const QByteArray path = encode(folder);
    DIR* dir = ::opendir(path.constData());
    if (!dir) {
        if (error)
            *error = errno;
        return items;
    }
    while (const dirent* d = ::readdir(dir)) {
        const QByteArray name(d->d_name);
        if (name == "." || name == "..")
            continue;
        // Joined from the raw bytes, before any decoding.
        const QByteArray full = path + (path.endsWith('/') ? "" : "/") + name;
        struct stat st;
        const bool known = (followLinks ? ::stat(full.constData(), &st) : ::lstat(full.constData(), &st)) == 0;
        // When links are followed, an entry that cannot be examined, such as a dangling link,
        // stays in the list and counts as a file.
        if (!known && !followLinks)
            continue;
        items.push_back({decode(name), known && S_ISDIR(st.st_mode), !known || S_ISREG(st.st_mode)});
    }
    ::closedir(dir);
    std::sort(items.begin(), items.end(), [](const Entry& a, const Entry& b) {
        // Names equal but for case are ordered by an exact comparison, so the result does not
        // depend on the folder's own order.
        const int c = a.name.compare(b.name, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.name < b.name;
    });
    return items;
}

} // namespace zelkora
