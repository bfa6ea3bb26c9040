// Entries dragged or pasted from another process: any bytes end in the entries read before the
// damage, never a crash, a read outside the data or an allocation beyond it.
#include "model/CListData.h"
#include "persistence/ClipboardFormat.h"

#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstring>

using namespace zelkora;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    for (int i = 1; i + 1 < *argc; ++i) {
        if (std::strcmp((*argv)[i], "--seeds") == 0) {
            const QString dir = QString::fromLocal8Bit((*argv)[i + 1]);
            QDir().mkpath(dir);
            CListData a;
            a.directory = QStringLiteral("/media/anna/Filme/");
            a.fileName = QStringLiteral("Fähre.mp4");
            a.scenes.push_back({1, 5, QStringLiteral("Anleger")});
            a.thumbnailData = QByteArray("\xFF\xD8\xFF\xD9", 4);
            CListData b;
            b.mediaInfo = std::make_unique<CMediaInfoData>();
            QFile f(QDir(dir).filePath(QStringLiteral("two.clip")));
            if (f.open(QIODevice::WriteOnly))
                f.write(ClipboardFormat::write({&a, &b}));
            std::exit(0);
        }
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    bool complete = false;
    const auto entries =
        ClipboardFormat::read(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), &complete);
    std::vector<CListData*> pointers;
    for (const auto& e : entries)
        pointers.push_back(e.get());
    ClipboardFormat::write(pointers);
    return 0;
}
