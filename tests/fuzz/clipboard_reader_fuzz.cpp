// Entries dragged or pasted from another process: any bytes end in the entries read before the
// damage, never a crash, a read outside the data or an allocation beyond it.
#include "model/CListData.h"
#include "persistence/ClipboardFormat.h"

#include "FuzzSupport.h"

#include <cstdint>

using namespace zelkora;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::writeSeedsWhenAsked(*argc, *argv, [](const QString& dir) {
        CListData a;
        a.directory = QStringLiteral("/media/anna/Filme/");
        a.fileName = QStringLiteral("Fähre.mp4");
        a.scenes.push_back({1, 5, QStringLiteral("Anleger")});
        a.thumbnailData = QByteArray("\xFF\xD8\xFF\xD9", 4);
        CListData b;
        b.mediaInfo = std::make_unique<CMediaInfoData>();
        fuzz::writeSeed(dir, QStringLiteral("two.clip"), ClipboardFormat::write({&a, &b}));
    });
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
