#pragma once

#include "FrameGrabber.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

namespace zelkora {

class CVlcLibrary;

// Thumbnails, one file after another on one thread; a maker per thread keeps its frame reader
// and its libvlc instance between files. The picture is taken about two seconds into the file,
// from the first key frame after that place when one follows within a few seconds (it decodes
// alone), else decoded forward to the place (a shorter clip gives its last frame); when that frame is nearly one colour (a fade-in, a
// black start of a recording), later places are tried. FFmpeg's libraries read the frame
// without playing anything; a DVD folder, which they cannot open, is played for a moment by
// libvlc, whose snapshot is taken instead (never another file: libvlc's playlist and streaming
// modules would follow addresses a file in disguise names). The picture is fitted into the
// thumbnail size with the shape the video is shown with, on black, and comes back as a JPEG of
// quality 99. Takes a path and gives bytes: nothing of an entry is touched here.
class ThumbnailMaker
{
public:
    struct Options
    {
        QSize size{80, 45};
        bool noSound = true; // the libvlc fallback plays without sound
    };
    using Stop = std::function<bool()>;

    // vlc may be null or not loaded: then only what FFmpeg reads gets a picture.
    ThumbnailMaker(CVlcLibrary* vlc, const Options& options);
    ~ThumbnailMaker();
    ThumbnailMaker(const ThumbnailMaker&) = delete;
    ThumbnailMaker& operator=(const ThumbnailMaker&) = delete;

    // The JPEG bytes, or empty when the file gave no picture (missing, empty, broken, no video,
    // stopped). stop is asked while the file is read.
    QByteArray make(const QString& path, const Stop& stop = {});

    // The places tried, in seconds, after the first: 10 %, 25 % and 50 % of the play time.
    static constexpr double kFirstPlace = 2.0;
    static constexpr double kLaterPlaces[] = {0.10, 0.25, 0.50};
    // How far after a place a key frame may lie to be taken instead of the frame at the place.
    static constexpr double kKeyFrameReach = 3.0;
    // The standard deviation of the brightness (0..255) below which a picture counts as one
    // colour.
    static constexpr double kUniformSpread = 12.0;
    static double brightnessSpread(const QImage& picture);
    // The picture centred on a black canvas of the thumbnail size.
    static QImage onCanvas(const QImage& picture, QSize size);
    static QByteArray jpeg(const QImage& picture);

    // The thumbnail size of a position of the size slider (0..4: a half, three quarters, whole,
    // one and a half, double of 80 x 45), or of a factor.
    static QSize sizeForStep(int step);
    static QSize sizeForFactor(double factor);

private:
    // The rule of both ways to a picture: the places in order, each asked for only while the
    // pictures so far are nearly one colour; the most varied of those taken.
    static QImage mostVaried(const std::vector<std::function<QImage()>>& places, const Stop& stop);
    QImage frameNear(double seconds);
    QImage fromFrames(const Stop& stop);
    QImage fromVlc(const QString& path, const Stop& stop);

    CVlcLibrary* m_vlc;
    Options m_options;
    FrameGrabber m_grabber;
    void* m_instance = nullptr; // libvlc, made when first needed
};

} // namespace zelkora
