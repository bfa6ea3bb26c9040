#pragma once

#include "persistence/ProjectLock.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>

namespace zelkora::test {

// The pid of a process that has run and ended: nothing lives under it now.
inline qint64 endedPid()
{
    QProcess gone;
    gone.start(QStringLiteral("true"));
    gone.waitForStarted();
    const qint64 pid = gone.processId();
    gone.waitForFinished();
    return pid;
}

// This process's recovery copy in folder, renamed as if the program pid had written it.
inline void leaveAs(const QString& folder, qint64 pid)
{
    const qint64 me = ProjectLock::thisProcess().pid;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files)) {
        if (!name.contains(QStringLiteral("-%1.").arg(me)))
            continue;
        QString renamed = name;
        renamed.replace(QStringLiteral("-%1.").arg(me), QStringLiteral("-%1.").arg(pid));
        QFile::rename(dir.filePath(name), dir.filePath(renamed));
        if (renamed.endsWith(QLatin1String(".info"))) {
            QFile info(dir.filePath(renamed));
            info.open(QIODevice::ReadWrite);
            QByteArray facts = info.readAll();
            facts.replace("\"pid\":" + QByteArray::number(me), "\"pid\":" + QByteArray::number(pid));
            info.resize(0);
            info.seek(0);
            info.write(facts);
        }
    }
}

// The same as if a program that has ended had left it (as a crash or a power cut would);
// answers that program's pid.
inline qint64 leaveAsEnded(const QString& folder)
{
    const qint64 pid = endedPid();
    leaveAs(folder, pid);
    return pid;
}

} // namespace zelkora::test
