#include "CMediaInfoReader.h"

#include "MediaInfoLibrary.h"
#include "model/CListData.h"
#include "model/CMediaInfoData.h"
#include "model/DecimalText.h"

#include "platform/LocalPath.h"

#include <QString>
#include <fcntl.h>
#include <limits>
#include <unistd.h>

namespace zelkora {

namespace {

// MediaInfo takes names as wide text and cannot open a name that is not UTF-8; such a file is
// opened here and handed over as the link /proc/self/fd/N to that descriptor.
class OpenableName
{
public:
    explicit OpenableName(const QString& path) : name(path)
    {
        if (!LocalPath::hasRawBytes(path))
            return;
        m_fd = ::open(LocalPath::encode(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (m_fd >= 0)
            name = QStringLiteral("/proc/self/fd/%1").arg(m_fd);
    }
    ~OpenableName()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    OpenableName(const OpenableName&) = delete;
    OpenableName& operator=(const OpenableName&) = delete;

    bool isLink() const { return m_fd >= 0; }
    QString name;

private:
    int m_fd = -1;
};

} // namespace


void CMediaInfoReader::refreshEntry(CListData& entry)
{
    if (entry.fileExists != 1)
        return;
    if (!entry.mediaInfo)
        entry.mediaInfo = std::make_unique<CMediaInfoData>();
    read(entry.fullPath(), Full, *entry.mediaInfo, 0);
}

int32_t CMediaInfoReader::toInt(const QString& text)
{
    const int64_t v = DecimalText::leadingInteger(text);
    return int32_t(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()));
}

int64_t CMediaInfoReader::toInt64(const QString& text) { return DecimalText::leadingInteger(text); }

double CMediaInfoReader::toDouble(const QString& text)
{
    // MediaInfo writes a decimal point whatever the locale ("29.970").
    qsizetype end = 0;
    DecimalText::leadingInteger(text, &end);
    if (end < text.size() && text.at(end) == QLatin1Char('.')) {
        ++end;
        while (end < text.size() && text.at(end).isDigit())
            ++end;
    }
    bool ok = false;
    const double v = text.left(end).trimmed().toDouble(&ok);
    return ok ? v : 0.0;
}

void CMediaInfoReader::read(const QString& path, Mode mode, CMediaInfoData& m, unsigned titleSet)
{
    MediaInfoLibrary& lib = MediaInfoLibrary::instance();
    if (!lib.isAvailable())
        return;
    using K = MediaInfoLibrary::StreamKind;
    QString file = path;
    if (LocalPath::isDir(path)) {
        // DVD folders come with a trailing separator; the name is appended as it is.
        const auto titleFile = [&](unsigned n) {
            return n == 0 ? path + QStringLiteral("VIDEO_TS.IFO")
                          : path + QStringLiteral("VTS_%1_0.IFO").arg(n, 2, 10, QLatin1Char('0'));
        };
        file = titleFile(titleSet);
        // A disc without a menu has only placeholder values in VIDEO_TS.IFO (NTSC size and
        // rate, no play time); the entry then describes its first title set instead.
        if (titleSet == 0 && LocalPath::exists(titleFile(1))) {
            const OpenableName menu(file);
            lib.open(menu.name);
            const bool hasMenu = toInt64(lib.get(K::General, QStringLiteral("Duration"))) > 0;
            lib.close();
            if (!hasMenu)
                file = titleFile(1);
        }
    }
    // A pipe would stop the reader for good and a device behind a link (/dev/zero) would feed it
    // for ever: only plain files are read; anything else reads as a file that is not there.
    const OpenableName openable(file);
    if (!LocalPath::exists(file) || LocalPath::isFile(file))
        lib.open(openable.name);
    auto text = [&](K kind, const char* parameter) { return lib.get(kind, QLatin1String(parameter)); };
    if (mode == DurationOnly) {
        m.duration = toInt64(text(K::General, "Duration"));
        lib.close();
        return;
    }
    m.fileSize = toInt64(text(K::General, "FileSize"));
    m.fileExtension = text(K::General, "FileExtension");
    m.mediaFileName = text(K::General, "FileName");
    m.encodedDate = text(K::General, "Encoded_Date");
    m.videoCount = toInt(text(K::General, "VideoCount"));
    m.audioCount = toInt(text(K::General, "AudioCount"));
    m.containerFormat = text(K::General, "Format/String");
    m.containerProfile = text(K::General, "Format_Profile");
    m.durationText = text(K::General, "Duration/String3");
    m.duration = toInt64(text(K::General, "Duration"));
    m.fileModifiedDate = text(K::General, "File_Modified_Date_Local").left(19);
    m.width = toInt(text(K::Video, "Width"));
    m.height = toInt(text(K::Video, "Height"));
    m.videoBitRate = toInt(text(K::Video, "BitRate"));
    m.displayAspectRatio = text(K::Video, "DisplayAspectRatio/String");
    m.frameRate = toDouble(text(K::Video, "FrameRate"));
    m.videoBitRateMode = text(K::Video, "BitRate_Mode");
    m.videoCodec = text(K::Video, "Codec/String");
    m.videoCodecProfile = text(K::Video, "Codec_Profile");
    m.videoCodecSettings = text(K::Video, "Codec_Settings");
    m.videoCodecIdInfo = text(K::Video, "CodecID/Info");
    m.videoCodecId = text(K::Video, "CodecID");
    m.frameCount = toInt(text(K::Video, "FrameCount"));
    m.audioBitRate = toInt(text(K::Audio, "BitRate"));
    m.samplingRate = toInt(text(K::Audio, "SamplingRate"));
    m.channels = toInt(text(K::Audio, "Channel(s)"));
    m.audioFormat = text(K::Audio, "Format");
    m.audioFormatVersion = text(K::Audio, "Format_Version");
    m.audioFormatProfile = text(K::Audio, "Format_Profile");
    m.audioCodecIdInfo = text(K::Audio, "CodecID/Info");
    m.audioCodecId = text(K::Audio, "CodecID");
    m.audioCodec = text(K::Audio, "Codec/String");
    if (openable.isLink()) {
        // The descriptor link has neither the real name nor its extension.
        const QString name = file.mid(file.lastIndexOf(QLatin1Char('/')) + 1);
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        m.mediaFileName = dot < 0 ? name : name.left(dot);
        m.fileExtension = dot < 0 ? QString() : name.mid(dot + 1);
    }
    lib.close();
}

} // namespace zelkora
