#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "platform/FileStamp.h"

#include <vector>

namespace zelkora {

// Recovery copies of unsaved work, in a folder of the program's data: one project file (the
// project format) and one line of facts per running program, named after the machine and the
// process. A copy whose program no longer runs was left by a crash, a power cut or a session
// that ended, and is offered at the next start.
class RecoveryStore
{
public:
    // What the unsaved work was based on: the project file as its session opened or last saved
    // it. A restore compares that stamp with the file as it is then, so that work saved since
    // (by this program or another) is never overwritten unasked.
    struct Origin
    {
        QString path;    // where the project lives ("" for one never saved)
        FileStamp stamp; // invalid when not known
        bool readOnly = false; // the session had opened it read-only: only ever a copy
    };
    struct Copy
    {
        QString file;     // the copy in the project format
        QString original; // where the project lives ("" for one never saved)
        FileStamp stamp;  // the original as the session had read or saved it
        bool readOnly = false;
        QDateTime time;   // when the copy was written
        QString host;
        qint64 pid = 0;
        // The project's name as the user knows it.
        QString name() const;
        // The original differs from what the session had read or saved (or that is not
        // known): saving the copy over it would lose what changed there.
        bool originalChanged() const;
        // Whether the copy may stand for the original ("Wiederherstellen"); otherwise it is only
        // opened as a project of its own.
        bool mayReplaceOriginal() const { return !original.isEmpty() && !readOnly; }
    };

    explicit RecoveryStore(QString folder);

    // This program's copy: the bytes of a project, with what it was based on; written whole or
    // not at all (false with the reason).
    bool write(const std::vector<QByteArray>& project, const Origin& origin, const QDateTime& time,
               QString* error = nullptr);
    bool write(const QByteArray& project, const Origin& origin, const QDateTime& time, QString* error = nullptr)
    {
        return write(std::vector<QByteArray>{project}, origin, time, error);
    }
    // This program's copy goes (saved, or closed without saving).
    void discard();
    bool hasCopy() const;

    // Copies of programs on this machine that no longer run, newest first.
    std::vector<Copy> leftovers() const;
    static void discard(const Copy& copy);
    // A copy that cannot be read is renamed (".beschaedigt"), so that it is offered no more.
    static void setAside(const QString& copyFile);
    // "Zelkora wurde nicht ordnungsgemäß beendet. Ungespeicherte Änderungen an „NAME“ vom DATUM
    // wiederherstellen?", and why the copy should rather be opened as a copy, where it should.
    static QString offerText(const Copy& copy);

    QString folder() const { return m_folder; }

private:
    static bool isOwnFile(const QString& path);
    QString baseName(const QString& host, qint64 pid) const;

    QString m_folder;
};

} // namespace zelkora
