#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <vector>

namespace zelkora {

// Recovery copies of unsaved work, in a folder of the program's data: one project file (the
// project format) and one line of facts per running program, named after the machine and the
// process. A copy whose program no longer runs was left by a crash, a power cut or a session
// that ended, and is offered at the next start.
class RecoveryStore
{
public:
    struct Copy
    {
        QString file;     // the copy in the project format
        QString original; // where the project lives ("" for one never saved)
        QDateTime time;   // when the copy was written
        QString host;
        qint64 pid = 0;
        // The project's name as the user knows it.
        QString name() const;
    };

    explicit RecoveryStore(QString folder);

    // This program's copy: the bytes of a project, with the original's path; written whole or
    // not at all (false with the reason).
    bool write(const std::vector<QByteArray>& project, const QString& original, const QDateTime& time,
               QString* error = nullptr);
    bool write(const QByteArray& project, const QString& original, const QDateTime& time, QString* error = nullptr)
    {
        return write(std::vector<QByteArray>{project}, original, time, error);
    }
    // This program's copy goes (saved, or closed without saving).
    void discard();
    bool hasCopy() const;

    // Copies of programs on this machine that no longer run, newest first.
    std::vector<Copy> leftovers() const;
    static void discard(const Copy& copy);
    // "Zelkora wurde nicht ordnungsgemäß beendet. Ungespeicherte Änderungen an „NAME“ vom DATUM
    // wiederherstellen?"
    static QString offerText(const Copy& copy);

    QString folder() const { return m_folder; }

private:
    QString baseName(const QString& host, qint64 pid) const;

    QString m_folder;
};

} // namespace zelkora
