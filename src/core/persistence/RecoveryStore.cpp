/*
 * Keeps one pair of files per process, a project copy and a small JSON object of facts, whose
 * names come from host and process id. write() replaces this process's pair and discard() deletes
 * it. At a start, leftovers() goes through the facts files, drops pairs that are foreign, damaged
 * or still in use, and returns the rest for offerText(). The stamp stored with the facts decides
 * later whether the original has changed since the session read or saved it.
 */
#include "RecoveryStore.h"

#include "AtomicFile.h"
#include "ProjectLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include "platform/LocalPath.h"
#include "platform/SystemError.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace zelkora {

namespace {

const QString kInfoSuffix = QStringLiteral(".info");
const QString kCopySuffix = QStringLiteral(".zkat");

bool writeWhole(const QString& path, const std::vector<QByteArray>& parts, QString* error)
{
    // After the first short write the remaining pieces and the commit are skipped, because ok
    // stays false.
    AtomicFile file(path);
    bool ok = file.open(QIODevice::WriteOnly);
    for (const QByteArray& part : parts)
        ok = ok && file.write(part) == part.size();
    // Private like its folder (the user's mask is for the files the user shares).
    if (ok && file.commit() && ::chmod(LocalPath::encode(path).constData(), 0600) == 0)
        return true;
    if (error)
        *error = AtomicFile::saveFailedText(path, file.errorText());
    return false;
}

const QString kTimeText = QStringLiteral("dd.MM.yyyy HH:mm");

QJsonObject stampObject(const FileStamp& stamp)
{
    // The nanoseconds go in as text because a JSON number is commonly held as a double, exact only
    // up to 2^53 (about 9.0e15), while present-day times are near 1.7e18.
    return {{QStringLiteral("size"), stamp.size},
            {QStringLiteral("modifiedNs"), QString::number(stamp.modifiedNs)},
            {QStringLiteral("hash"), QString::fromLatin1(stamp.hash.toHex())}};
}

FileStamp stampOf(const QJsonObject& object)
{
    FileStamp stamp;
    if (object.isEmpty())
        return stamp;
    // Missing or unreadable nanoseconds leave the stamp invalid, and a missing size becomes -1
    // with the same effect. originalChanged() then assumes a change.
    bool ok = false;
    const qint64 modified = object.value(QStringLiteral("modifiedNs")).toString().toLongLong(&ok);
    if (!ok)
        return stamp;
    stamp.size = object.value(QStringLiteral("size")).toInteger(-1);
    stamp.modifiedNs = modified;
    stamp.hash = QByteArray::fromHex(object.value(QStringLiteral("hash")).toString().toLatin1());
    return stamp;
}

} // namespace

QString RecoveryStore::Copy::name() const
{
    return original.isEmpty() ? QStringLiteral("Unbenannt") : QFileInfo(original).fileName();
}

bool RecoveryStore::Copy::originalChanged() const
{
    if (original.isEmpty())
        return false;
    const FileStamp now = FileStamp::of(original);
    if (!now.isValid())
        return false; // gone: nothing there to lose
    // An unknown stamp counts as changed, so the user is warned rather than left to overwrite
    // something unawares.
    return !stamp.isValid() || now != stamp;
}

RecoveryStore::RecoveryStore(QString folder) : m_folder(std::move(folder)) {}

QString RecoveryStore::baseName(const QString& host, qint64 pid) const
{
    // Everything but letters, digits and hyphens becomes an underscore: host "pc.lan" with pid 42
    // gives "Zelkora-pc_lan-42". No slash can lead out of the folder, and no percent sign can be
    // taken for a placeholder by the second arg().
    QString safeHost = host;
    for (QChar& c : safeHost) {
        if (!c.isLetterOrNumber() && c != QLatin1Char('-'))
            c = QLatin1Char('_');
    }
    return m_folder + QStringLiteral("/Zelkora-%1-%2").arg(safeHost).arg(pid);
}

bool RecoveryStore::write(const std::vector<QByteArray>& project, const Origin& origin, const QDateTime& time,
                          QString* error)
{
    // Unsaved work is the user's alone: the folder and the copies are not readable by others.
    const QByteArray folder = LocalPath::encode(m_folder);
    if (!QDir().mkpath(m_folder) || ::chmod(folder.constData(), 0700) != 0) {
        if (error)
            *error = AtomicFile::saveFailedText(m_folder, SystemError::text(errno));
        return false;
    }
    // What writers killed half-way left here goes (their copies' pids differ from ours).
    AtomicFile::removeStaleIn(m_folder);
    const ProjectLock::Holder me = ProjectLock::thisProcess();
    // The same process gets the same base each time, so a later copy takes the place of the
    // earlier one.
    const QString base = baseName(me.host, me.pid);
    QJsonObject facts{{QStringLiteral("original"), origin.path},
                      {QStringLiteral("time"), time.toString(Qt::ISODate)},
                      {QStringLiteral("host"), me.host},
                      {QStringLiteral("pid"), me.pid},
                      {QStringLiteral("readOnly"), origin.readOnly}};
    // Without a stamp the key is left out, which stampOf() reads back as an invalid stamp.
    if (origin.stamp.isValid())
        facts.insert(QStringLiteral("originalStamp"), stampObject(origin.stamp));
    // The copy first, its facts after: facts never name a copy that is not whole.
    return writeWhole(base + kCopySuffix, project, error)
           && writeWhole(base + kInfoSuffix, {QJsonDocument(facts).toJson(QJsonDocument::Compact)}, error);
}

void RecoveryStore::discard()
{
    const ProjectLock::Holder me = ProjectLock::thisProcess();
    const QString base = baseName(me.host, me.pid);
    // The facts go first: hasCopy() and leftovers() both start from them, so a copy left alone by
    // an interruption is not offered.
    QFile::remove(base + kInfoSuffix);
    QFile::remove(base + kCopySuffix);
}

bool RecoveryStore::hasCopy() const
{
    const ProjectLock::Holder me = ProjectLock::thisProcess();
    return QFileInfo::exists(baseName(me.host, me.pid) + kInfoSuffix);
}

std::vector<RecoveryStore::Copy> RecoveryStore::leftovers() const
{
    std::vector<Copy> copies;
    const ProjectLock::Holder me = ProjectLock::thisProcess();
    // The search runs over the facts files; a copy without facts is not found.
    const QStringList infos = QDir(m_folder).entryList({QStringLiteral("Zelkora-*") + kInfoSuffix}, QDir::Files);
    for (const QString& name : infos) {
        const QString info = m_folder + QLatin1Char('/') + name;
        const QString file = info.left(info.size() - kInfoSuffix.size()) + kCopySuffix;
        // Only plain files of this user: never a link, nor what another user put here.
        if (!isOwnFile(info) || !isOwnFile(file))
            continue;
        QFile f(info);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        QJsonParseError parsed;
        // The read is capped at 64 KiB. Facts cut off by that limit no longer parse and are
        // treated as damaged.
        const QJsonObject facts = QJsonDocument::fromJson(f.read(64 * 1024), &parsed).object();
        if (parsed.error != QJsonParseError::NoError || facts.isEmpty()) {
            setAside(file); // damaged: offered never again, kept for a look
            continue;
        }
        Copy c;
        c.original = facts.value(QStringLiteral("original")).toString();
        c.stamp = stampOf(facts.value(QStringLiteral("originalStamp")).toObject());
        c.readOnly = facts.value(QStringLiteral("readOnly")).toBool();
        c.time = QDateTime::fromString(facts.value(QStringLiteral("time")).toString(), Qt::ISODate);
        c.host = facts.value(QStringLiteral("host")).toString();
        c.pid = facts.value(QStringLiteral("pid")).toInteger();
        // The path comes from the folder listing, not from the facts. The test below rebuilds it
        // from host and pid, so facts lying under another process's name are skipped.
        c.file = file;
        // Only this machine's: whether a program elsewhere still runs cannot be told.
        if (c.host != me.host || c.pid == me.pid || baseName(c.host, c.pid) + kCopySuffix != file)
            continue;
        // Host and pid are all that is filled in for the check whether the process still runs.
        ProjectLock::Holder h;
        h.host = c.host;
        h.pid = c.pid;
        if (ProjectLock::isLive(h))
            continue;
        copies.push_back(c);
    }
    std::sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) { return a.time > b.time; });
    return copies;
}

bool RecoveryStore::isOwnFile(const QString& path)
{
    // lstat looks at the name itself, so a symbolic link shows up as a link and fails the test for
    // a regular file.
    struct stat st;
    return ::lstat(LocalPath::encode(path).constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::getuid();
}

void RecoveryStore::setAside(const QString& copyFile)
{
    // Both files get the extra ending, as in "Zelkora-pc-42.info.beschaedigt", which the
    // "Zelkora-*.info" pattern in leftovers() no longer matches.
    const QString base = copyFile.left(copyFile.size() - kCopySuffix.size());
    for (const QString& suffix : {kCopySuffix, kInfoSuffix})
        QFile::rename(base + suffix, base + suffix + QStringLiteral(".beschaedigt"));
}

void RecoveryStore::discard(const Copy& copy)
{
    // Losing either file is enough to end the offer, since leftovers() wants both.
    QFile::remove(copy.file);
    QFile::remove(copy.file.left(copy.file.size() - kCopySuffix.size()) + kInfoSuffix);
}

QString RecoveryStore::offerText(const Copy& copy)
{
    QString text = QStringLiteral("Zelkora wurde nicht ordnungsgemäß beendet. Ungespeicherte Änderungen an „%1“ vom %2 "
                                  "wiederherstellen?")
                       .arg(copy.name(), copy.time.toString(kTimeText));
    if (copy.readOnly)
        text += QStringLiteral("\nDas Projekt war schreibgeschützt geöffnet: die Kopie kann nur als eigenes Projekt "
                               "geöffnet werden.");
    // The file's time only picks the wording. With a copy from 10:00, an original changed at 10:05
    // was saved after it; one dated 09:50 whose stamp differs was changed earlier, but after the
    // session had read or saved it.
    if (copy.originalChanged()) {
        const QDateTime saved = QFileInfo(copy.original).lastModified();
        text += saved > copy.time
                    ? QStringLiteral("\nDie Projektdatei wurde nach dieser Kopie noch gespeichert (Kopie vom %1, "
                                     "Projektdatei vom %2).")
                          .arg(copy.time.toString(kTimeText), saved.toString(kTimeText))
                    : QStringLiteral("\nDie Projektdatei wurde geändert, seit die Sitzung der Kopie sie gelesen hat "
                                     "(Kopie vom %1, Projektdatei vom %2).")
                          .arg(copy.time.toString(kTimeText), saved.toString(kTimeText));
        // For a read-only session the text above has already said that only a separate project is
        // possible.
        if (!copy.readOnly)
            text += QStringLiteral(" „Als Kopie öffnen“ lässt sie unberührt.");
    }
    return text;
}

} // namespace zelkora
