/*
 * Builds a contact sheet in separate steps that a caller chains: headerOf collects the text lines,
 * draw lays them out above the frames, fileFor names the file and save encodes it. draw measures
 * first, taking the largest frame and the widest header line, and only then creates the image,
 * because its size cannot change once painting begins. No state is kept between the steps.
 */
#include "ContactSheet.h"

#include "model/CListData.h"
#include "model/GermanNumbers.h"
#include "model/TimeHms.h"
#include "persistence/AtomicFile.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImageWriter>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace zelkora {

namespace {

constexpr int kGap = 6;    // between frames and around the grid
constexpr int kMargin = 10;

} // namespace

QStringList ContactSheet::headerOf(CListData& entry)
{
    QStringList facts;
    QString name = entry.isDvd() ? QDir(entry.effectiveDirectory()).dirName() : entry.fileName;
    if (const CMediaInfoData* m = entry.mediaInfo.get()) {
        if (m->fileSize > 0)
            facts << GermanNumbers::size(m->fileSize);
        if (m->duration > 0)
            facts << TimeHms::format(m->duration);
        if (m->width > 0 && m->height > 0)
            facts << QStringLiteral("%1 × %2").arg(m->width).arg(m->height);
        QStringList codecs;
        // The audio format stands in where no audio codec is known, and an empty name is left out
        // so that no lone slash appears.
        for (const QString& c : {m->videoCodec, m->audioCodec.isEmpty() ? m->audioFormat : m->audioCodec}) {
            if (!c.isEmpty())
                codecs << c;
        }
        if (!codecs.isEmpty())
            facts << codecs.join(QStringLiteral(" / "));
    }
    if (const QString date = entry.date.listText(); !date.isEmpty())
        facts << date;
    // There are always two lines; the second is empty when nothing is known.
    return {name, facts.join(QStringLiteral(" · "))};
}

QImage ContactSheet::draw(const QStringList& header, const Storyboard& board, int columns, const Look& look)
{
    columns = std::clamp(columns, 1, 16);
    std::vector<QImage> frames;
    // The cell grows to the greatest width and the greatest height of all frames. It starts at 1
    // by 1, so a board without frames, or with pictures that do not decode, still gives a valid
    // image size.
    QSize cell(1, 1);
    for (const Storyboard::Frame& f : board.frames) {
        QImage picture = QImage::fromData(f.jpeg, "JPEG");
        cell = cell.expandedTo(picture.size());
        frames.push_back(std::move(picture));
    }
    // Counting at least one frame keeps across above zero for the divisions below. Fewer frames
    // than columns narrow the grid, and the row count rounds up: 10 frames in 4 columns give (10 +
    // 3) / 4 = 3 rows.
    const int shown = std::max(1, int(frames.size()));
    const int across = std::min(columns, shown);
    const int rows = (shown + across - 1) / across;
    QFont bold = look.font;
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold), metrics(look.font);
    const int headerHeight = kMargin + boldMetrics.height() + metrics.height() + kMargin;
    // Gaps lie only between cells: four frames 240 wide take 4 * 240 + 3 * 6 = 978 pixels, and the
    // margins make that 998.
    const int gridWidth = across * cell.width() + (across - 1) * kGap;
    int width = std::max(gridWidth + 2 * kMargin, 320);
    // A header line wider than the grid widens the sheet, each line measured in the font it is
    // drawn with.
    for (int i = 0; i < header.size(); ++i)
        width = std::max(width, (i == 0 ? boldMetrics : metrics).horizontalAdvance(header[i]) + 2 * kMargin);
    const int height = headerHeight + rows * cell.height() + (rows - 1) * kGap + kMargin;

    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(look.background);
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::TextAntialiasing);
    int y = kMargin;
    if (!header.isEmpty()) {
        painter.setFont(bold);
        painter.setPen(look.text);
        painter.drawText(QRect(kMargin, y, width - 2 * kMargin, boldMetrics.height()), Qt::AlignLeft | Qt::TextSingleLine,
                         header[0]);
    }
    y += boldMetrics.height();
    if (header.size() > 1) {
        painter.setFont(look.font);
        painter.setPen(look.quiet);
        painter.drawText(QRect(kMargin, y, width - 2 * kMargin, metrics.height()), Qt::AlignLeft | Qt::TextSingleLine,
                         header[1]);
    }
    // The grid starts below the full header height even when lines are missing, matching the
    // height computed above.
    y = headerHeight;
    // Centres the grid where the minimum width or a long header made the sheet wider.
    const int left = (width - gridWidth) / 2;
    // Set again because a header of one line leaves the bold font active, while the time bands are
    // measured with the plain one.
    painter.setFont(look.font);
    for (size_t i = 0; i < frames.size(); ++i) {
        // The index runs row by row: with 4 across, frame 5 lands in column 1 of row 1, both
        // counted from 0.
        const QRect place(left + int(i % size_t(across)) * (cell.width() + kGap),
                          y + int(i / size_t(across)) * (cell.height() + kGap), cell.width(), cell.height());
        // Black shows around a frame smaller than the cell and fills the whole cell of one that
        // did not decode.
        painter.fillRect(place, Qt::black);
        const QImage& picture = frames[i];
        painter.drawImage(place.topLeft() + QPoint((cell.width() - picture.width()) / 2,
                                                   (cell.height() - picture.height()) / 2),
                          picture);
        // The time on a dark band, readable on any frame.
        const QString time = TimeHms::clock(std::max<int64_t>(0, int64_t(std::floor(board.frames[i].seconds))));
        // The band is the text's width plus 6 pixels. Cutting it to the cell keeps it from
        // spilling over a neighbour when the frames are narrower than the time.
        const QRect band(place.right() - metrics.horizontalAdvance(time) - 6, place.bottom() - metrics.height(),
                         metrics.horizontalAdvance(time) + 6, metrics.height());
        painter.fillRect(band.intersected(place), QColor(0, 0, 0, 160));
        painter.setPen(Qt::white);
        painter.drawText(band.intersected(place), Qt::AlignCenter | Qt::TextSingleLine, time);
    }
    // The painter has to let go of the image before it is returned.
    painter.end();
    return sheet;
}

QString ContactSheet::fileFor(CListData& entry, const QString& folder, const QString& format)
{
    // Only the last part of a name from the catalogue: never a way out of the folder.
    QString base = entry.isDvd() ? QDir(entry.effectiveDirectory()).dirName() : QFileInfo(entry.fileName).fileName();
    base.replace(QLatin1Char('/'), QLatin1Char('_'));
    if (base.isEmpty() || base == QLatin1String(".") || base == QLatin1String(".."))
        return {};
    // The video's own suffix stays, so "clip.mp4" becomes "clip.mp4.jpg" and does not collide with
    // "clip.avi". A format other than "png" means JPEG.
    return QDir(folder).filePath(base + QLatin1Char('.') + (format == QLatin1String("png") ? QStringLiteral("png")
                                                                                              : QStringLiteral("jpg")));
}

bool ContactSheet::save(const QImage& sheet, const QString& file)
{
    const bool png = file.endsWith(QLatin1String(".png"), Qt::CaseInsensitive);
    AtomicFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&out, png ? "png" : "jpeg");
    // Qt would take a quality for PNG as a compression setting, so it is given for JPEG alone.
    if (!png)
        writer.setQuality(90);
    // A sheet that fails to encode never reaches commit.
    if (!writer.write(sheet)) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

} // namespace zelkora
