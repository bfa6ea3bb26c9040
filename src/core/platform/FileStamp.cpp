#include "FileStamp.h"

#include "LocalPath.h"

#include <QCryptographicHash>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelkora {

FileStamp FileStamp::of(const QString& path)
{
    FileStamp stamp;
    const int fd = ::open(LocalPath::encode(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return stamp;
    struct stat st;
    // A detector of changes, not a seal against forgery: MD4 reads a 200 MB catalogue about
    // eight times as fast as SHA-256, and opening and saving pay for it.
    QCryptographicHash hash(QCryptographicHash::Md4);
    bool ok = ::fstat(fd, &st) == 0;
    if (ok) {
        char buffer[1 << 16];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0) {
                ok = false;
                break;
            }
            if (n == 0)
                break;
            hash.addData(QByteArrayView(buffer, n));
        }
    }
    ::close(fd);
    if (!ok)
        return stamp;
    stamp.size = qint64(st.st_size);
    stamp.modifiedNs = qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    stamp.hash = hash.result();
    return stamp;
}

} // namespace zelkora
