#include "TrashCan.h"

#include "LocalPath.h"
#include "SystemError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace zelkora {

namespace {

bool statOf(const QString& path, struct stat* st) { return ::lstat(LocalPath::encode(path).constData(), st) == 0; }

// The device of the nearest folder of path that exists.
bool deviceOf(QString path, dev_t* device)
{
    struct stat st{};
    while (!path.isEmpty()) {
        if (statOf(path, &st)) {
            *device = st.st_dev;
            return true;
        }
        const QString up = QFileInfo(path).absolutePath();
        if (up == path)
            break;
        path = up;
    }
    return false;
}

// The top folder of the disk that holds path: the last folder upwards on the same device.
QString topOf(const QString& path, dev_t device)
{
    QString top = QFileInfo(path).absolutePath();
    for (;;) {
        const QString up = QFileInfo(top).absolutePath();
        struct stat st{};
        if (up == top || !statOf(up, &st) || st.st_dev != device)
            return top;
        top = up;
    }
}

bool isRealFolder(const QString& path, bool sticky = false)
{
    struct stat st{};
    return statOf(path, &st) && S_ISDIR(st.st_mode) && (!sticky || (st.st_mode & S_ISVTX));
}

} // namespace

bool TrashCan::available(const QString& path)
{
    struct stat st{};
    if (!statOf(path, &st) || S_ISDIR(st.st_mode))
        return false;
    dev_t home = 0;
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (deviceOf(data, &home) && home == st.st_dev)
        return true;
    const QString top = topOf(QFileInfo(path).absoluteFilePath(), st.st_dev);
    const QString uid = QString::number(::getuid());
    // A shared ".Trash" counts only when it is a real, sticky folder (anybody could have put a
    // link there); ".Trash-UID" is ours, or can be made where we may write.
    if (isRealFolder(top + QStringLiteral("/.Trash"), true)
        && (isRealFolder(top + QStringLiteral("/.Trash/") + uid)
            || ::access(LocalPath::encode(top + QStringLiteral("/.Trash")).constData(), W_OK) == 0))
        return true;
    if (isRealFolder(top + QStringLiteral("/.Trash-") + uid))
        return true;
    return ::access(LocalPath::encode(top).constData(), W_OK) == 0;
}

bool TrashCan::moveToTrash(const QString& path, Moved* moved, QString* error)
{
    // The home Trash lives in the user's data folder, which a new account may not have yet; Qt
    // makes the Trash but not the folders above it.
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    // On success the file's name is its place in the Trash.
    QFile file(path);
    if (!file.moveToTrash()) {
        *error = QStringLiteral("Die Datei konnte nicht in den Papierkorb verschoben werden: %1").arg(file.errorString());
        return false;
    }
    *moved = {path, file.fileName()};
    return true;
}

bool TrashCan::restore(const Moved& moved, QString* error)
{
    if (LocalPath::exists(moved.original)) {
        *error = QStringLiteral("Am alten Ort liegt inzwischen eine andere Datei; die Datei bleibt im Papierkorb:\n%1")
                     .arg(QDir::toNativeSeparators(moved.inTrash));
        return false;
    }
    if (::rename(LocalPath::encode(moved.inTrash).constData(), LocalPath::encode(moved.original).constData()) != 0) {
        *error = QStringLiteral("%1\n%2").arg(QDir::toNativeSeparators(moved.inTrash), SystemError::text(errno));
        return false;
    }
    // Its note in the Trash ("info/NAME.trashinfo" beside "files/NAME").
    const QFileInfo inTrash(moved.inTrash);
    const QString trash = QFileInfo(inTrash.absolutePath()).absolutePath();
    QFile::remove(trash + QStringLiteral("/info/") + inTrash.fileName() + QStringLiteral(".trashinfo"));
    return true;
}

} // namespace zelkora
