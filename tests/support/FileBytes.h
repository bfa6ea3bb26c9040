#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace zelkora::test {

// A file's bytes as they are on disk; empty when it cannot be read.
inline QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace zelkora::test
