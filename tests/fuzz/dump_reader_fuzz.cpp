// Any bytes given to zkat restore's reader end in entries or in a German error: never a crash,
// never an input held whole.
#include "model/CZelkoraDoc.h"
#include "persistence/ProjectFile.h"
#include "persistence/ProjectJson.h"

#include "FuzzSupport.h"


#include <cstdint>

using namespace zelkora;

namespace {

void writeSeeds(const QString& dir)
{
    const char* const seeds[] = {
        R"({"listVersion": 4, "entries": []})",
        R"({"listVersion": 4, "entries": [{"directory": "/media/a/", "fileName": "b.mp4", "origin": 1,
            "date": {"value": 41456.5, "status": 0}, "scenes": [{"begin": 1, "end": 2, "description": "S"}],
            "mediaInfo": {"width": 1920, "fileSize": 5000000000, "frameRate": 25},
            "thumbnailData": "/9j/2Q==", "volumeSerial": 4294967295,
            "cameraData": [{"groupName": "K", "tagNames": ["Blende"], "tagValues": ["2.8"]}]}]})",
    };
    int n = 0;
    for (const char* seed : seeds)
        fuzz::writeSeed(dir, QStringLiteral("seed%1.json").arg(++n), seed);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::writeSeedsWhenAsked(*argc, *argv, writeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::InputDevice input(data, size);
    CZelkoraDoc doc;
    doc.setDriveSource({});
    QString error;
    if (ProjectJson::readStream(&input, doc, &error))
        ProjectFile::write(doc); // what was read must write back
    else if (error.isEmpty())
        __builtin_trap(); // a failure always says why
    return 0;
}
