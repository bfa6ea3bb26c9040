#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace zelkora::fuzz {

// One starting input of a fuzz target.
inline void writeSeed(const QString& dir, const QString& name, const QByteArray& bytes)
{
    QFile f(QDir(dir).filePath(name));
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

// "--seeds DIR" (from LLVMFuzzerInitialize): makes DIR, lets write fill it and ends the program.
inline void writeSeedsWhenAsked(int argc, char** argv, const std::function<void(const QString& dir)>& write)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--seeds") == 0) {
            const QString dir = QString::fromLocal8Bit(argv[i + 1]);
            QDir().mkpath(dir);
            write(dir);
            std::exit(0);
        }
    }
}

// The fuzz input as an open device, for readers that take a stream.
class InputDevice : public QBuffer
{
public:
    InputDevice(const uint8_t* data, size_t size)
        : m_bytes(reinterpret_cast<const char*>(data), qsizetype(size))
    {
        setBuffer(&m_bytes);
        open(QIODevice::ReadOnly);
    }

private:
    QByteArray m_bytes;
};

} // namespace zelkora::fuzz
