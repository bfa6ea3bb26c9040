/*
 * Keeps the dialog's texts unparsed and turns them into a file name and a picture size on request.
 * Saving encodes the picture completely in memory, GIF through GifEncoder and the other types
 * through QImageWriter, and opens the target only after that succeeded. Problems come back as text
 * for the user, and an empty string means there were none.
 */
#include "SnapshotSettings.h"

#include "GifEncoder.h"
#include "persistence/AtomicFile.h"

#include <algorithm>

#include "app/SettingsStore.h"
#include "model/DecimalText.h"
#include "platform/LocalPath.h"
#include "platform/SystemError.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <cerrno>
#include <unistd.h>

namespace zelkora {

namespace {

const QString kSection = QStringLiteral("Ini_Snapshot");

} // namespace

SnapshotSettings SnapshotSettings::read(const SettingsStore& settings)
{
    return {settings.readString(kSection, QStringLiteral("Dateiname"), QString()),
            settings.readString(kSection, QStringLiteral("Breite"), QString()),
            settings.readString(kSection, QStringLiteral("Hoehe"), QString())};
}

void SnapshotSettings::write(SettingsStore& settings) const
{
    settings.writeString(kSection, QStringLiteral("Dateiname"), fileName);
    settings.writeString(kSection, QStringLiteral("Breite"), widthText);
    settings.writeString(kSection, QStringLiteral("Hoehe"), heightText);
}

QString SnapshotSettings::targetFile() const
{
    // Whatever follows the last dot counts as an extension, so "clip.v2" gets no ".bmp".
    return QFileInfo(fileName).suffix().isEmpty() ? fileName + QStringLiteral(".bmp") : fileName;
}

QSize SnapshotSettings::scaled(QSize video, unsigned width, unsigned height)
{
    // An empty video size leaves here too, which keeps the divisions below from dividing by zero.
    if (video.isEmpty() || (width == 0 && height == 0))
        return video;
    // A 1920x1080 video with height 360 gives 1920 * 360 / 1080 = 640. The product is taken in 64
    // bits, and a result rounded down to 0 is raised to 1.
    if (width == 0)
        return QSize(std::max(1, int(qint64(video.width()) * height / video.height())), int(height));
    if (height == 0)
        return QSize(int(width), std::max(1, int(qint64(video.height()) * width / video.width())));
    return QSize(int(width), int(height));
}

unsigned SnapshotSettings::size(const QString& text)
{
    const int64_t v = DecimalText::leadingInteger(text);
    // Numbers outside 1 to 99999 count as not given, so scaled() treats them like an empty field.
    return v > 0 && v < 100000 ? unsigned(v) : 0;
}

QString SnapshotSettings::cannotWrite(const QString& file)
{
    const QString folder = QFileInfo(file).absolutePath();
    // The folder is tested, not the file, so a file that does not exist yet passes.
    if (::access(LocalPath::encode(folder).constData(), W_OK) == 0)
        return {};
    return SystemError::text(errno);
}

QString SnapshotSettings::save(const QImage& picture, const QString& file)
{
    const QString suffix = QFileInfo(file).suffix().toLower();
    QByteArray bytes;
    if (suffix == QLatin1String("gif")) {
        bytes = GifEncoder::encode(picture);
    } else {
        static const std::pair<const char*, const char*> types[] = {
            {"bmp", "bmp"}, {"jpg", "jpeg"}, {"jpeg", "jpeg"}, {"png", "png"}, {"tif", "tiff"}, {"tiff", "tiff"}};
        const char* format = nullptr;
        for (const auto& [name, type] : types) {
            if (suffix == QLatin1String(name))
                format = type;
        }
        if (!format)
            return QStringLiteral("Der Dateityp „.%1“ wird nicht unterstützt; möglich sind BMP, GIF, JPG, PNG und TIF.")
                .arg(suffix);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, format);
        writer.setQuality(95);
        if (!writer.write(picture))
            return writer.errorString();
    }
    // Reached with no bytes when GifEncoder could not convert the picture.
    if (bytes.isEmpty())
        return QStringLiteral("Das Bild ist leer.");
    AtomicFile out(file);
    // The order matters: commit() runs only after every byte was accepted, so a short write is
    // never committed.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        return out.errorText();
    return {};
}

} // namespace zelkora
