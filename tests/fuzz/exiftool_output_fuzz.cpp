// Any output of ExifTool, split into lines as the runner splits it, gives records or the
// parser's messages: never a crash, never a record for a file that is not in the run.
#include "metadata/CStartProg.h"
#include "metadata/MetadataParser.h"

#include "FuzzSupport.h"

#include <cstdint>

using namespace zelkora;

namespace {

void writeSeeds(const QString& dir)
{
    const char* const seeds[] = {
        "*** T1 /v/a.mov ***\n| | |  | | \n*** T1 / ***\n50.9 N| 1.8 E| 12 m| 23 | | \n*** T1 /v/b.mp4 ***\n",
        "======== /v/a.mov\n---- Camera ----\nHersteller                : Sony\n---- Image ----\nBlende: 2.8\n"
        "======== /v/b.mp4\n---- Time ----\nDatum/Uhrzeit der Dateiänderung: 2013.07.01 18:00:00\n    2 image files read\n",
    };
    int n = 0;
    for (const char* seed : seeds)
        fuzz::writeSeed(dir, QStringLiteral("seed%1.txt").arg(++n), seed);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::writeSeedsWhenAsked(*argc, *argv, writeSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The first byte chooses the mode and whether the run was cancelled.
    if (size == 0)
        return 0;
    const auto mode = data[0] & 1 ? MetadataParser::CameraData : MetadataParser::GeoData;
    const bool cancelled = data[0] & 2;
    CStartProg runner(QString(), {}, {}, nullptr, {});
    qsizetype scan = 0;
    runner.takeLines(QByteArray(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1)), &scan);
    const std::vector<MetadataParser::File> files{{QStringLiteral("a.mov"), QStringLiteral("/v/a.mov")},
                                                  {QStringLiteral("b.mp4"), QStringLiteral("/v/b.mp4")}};
    const MetadataParser::Result r = MetadataParser::parse(mode, files, runner.outputLines(), cancelled, QStringLiteral("T1"));
    if (r.records.size() != files.size() || r.read.size() != files.size())
        __builtin_trap();
    for (size_t i = 0; i < files.size(); ++i) {
        if (!r.read[i] && !r.records[i].empty())
            __builtin_trap(); // records only for files ExifTool reported on
    }
    return 0;
}
