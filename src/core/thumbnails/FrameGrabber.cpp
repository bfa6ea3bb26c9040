#include "FrameGrabber.h"

#include "FfmpegLibrary.h"

#include <cmath>
#include <limits>

namespace zelkora {

namespace {

const FfmpegLibrary::Functions& ff() { return FfmpegLibrary::instance().fn(); }

// A packet stream that does not decode at all is given up after this many failures in a row.
constexpr int kMaxDecodeErrors = 50;
// Whether an HEVC packet (NAL units with a length of lengthSize bytes in front) holds only
// pictures that no later picture refers to (TRAIL_N, TSA_N, STSA_N, RADL_N, RASL_N and the
// reserved non-reference types). The decoder skips such pictures of H.264 itself when asked,
// but not of HEVC.
bool hevcUnreferenced(const AVPacket* packet, int lengthSize)
{
    bool picture = false;
    int pos = 0;
    while (pos + lengthSize < packet->size) {
        uint32_t length = 0;
        for (int i = 0; i < lengthSize; ++i)
            length = (length << 8) | packet->data[pos + i];
        const int type = (packet->data[pos + lengthSize] >> 1) & 0x3f;
        if (type < 32) { // a slice of a picture
            if (type > 14 || type % 2 != 0)
                return false;
            picture = true;
        }
        if (length > uint32_t(packet->size - pos - lengthSize))
            return false;
        pos += lengthSize + int(length);
    }
    return picture && pos == packet->size;
}

// Every reader of FFmpeg's but those that open other files or addresses named inside the file or
// in its name: playlists (HLS, DASH, IMF), concat lists, numbered picture names ("bild%03d.jpg"),
// session descriptions and scripts. A thumbnail reads the file it is given and nothing else.
const char* readersAllowed()
{
    static const QByteArray list = [] {
        static const char* const refused[] = {"hls",      "applehttp", "concat", "dash",        "imf",
                                              "image2",   "sdp",       "rtsp",   "rtp",         "avisynth",
                                              "vapoursynth", "webm_dash_manifest", "lavfi", "tee"};
        QByteArray names;
        void* state = nullptr;
        while (const AVInputFormat* reader = ff().av_demuxer_iterate(&state)) {
            const QByteArray name(reader->name);
            bool allowed = true;
            for (const QByteArray& part : name.split(',')) {
                for (const char* r : refused)
                    allowed = allowed && part != r;
            }
            if (allowed)
                names += (names.isEmpty() ? "" : ",") + name;
        }
        return names;
    }();
    return list.constData();
}

// Seconds before the place (or the end) from which every frame is decoded in full.
constexpr double kFullStretch = 0.25;

} // namespace

struct FrameGrabber::State
{
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;  // the one being decoded
    AVFrame* held = nullptr;   // the last one decoded (the only other frame kept)
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr; // kept between files
    int stream = -1;
    int rotation = 0; // clockwise degrees the picture is turned for showing: 0, 90, 180, 270
    int hevcLengthSize = 0; // set for HEVC without temporal layers, where unreferenced pictures are skipped
    int64_t position = AV_NOPTS_VALUE; // the last picture's time, while decoding can go on from it
    bool ended = false;               // the decoder was drained: only a seek starts it again
    AVRational sampleAspect{1, 1};
    std::function<bool()> stop;
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();

    bool stopped() const { return std::chrono::steady_clock::now() > deadline || (stop && stop()); }

    static int interrupt(void* self) { return static_cast<State*>(self)->stopped() ? 1 : 0; }

    // Decodes forward from where the file stands until a frame at or after target (in the
    // stream's time base) is held, or the stream ends (the last frame is held then).
    bool decodeTo(int64_t target, int64_t fullFrom)
    {
        int errors = 0;
        bool draining = false;
        for (;;) {
            if (stopped())
                return false;
            int got = ff().avcodec_receive_frame(codec, frame);
            if (got == 0) {
                ff().av_frame_unref(held);
                ff().av_frame_move_ref(held, frame);
                const int64_t pts = held->best_effort_timestamp;
                if (pts != AV_NOPTS_VALUE && pts >= target)
                    return true;
                continue;
            }
            if (got == AVERROR_EOF) {
                ended = true;
                return held->data[0] != nullptr;
            }
            if (got != AVERROR(EAGAIN))
                return held->data[0] != nullptr;
            if (draining)
                return held->data[0] != nullptr;
            // The decoder wants more: the next packet of our stream, or the end.
            int read = 0;
            while ((read = ff().av_read_frame(format, packet)) == 0 && packet->stream_index != stream)
                ff().av_packet_unref(packet);
            if (read < 0) {
                draining = true;
                ff().avcodec_send_packet(codec, nullptr);
                continue;
            }
            // Frames well before the place are only needed as references: the ones no other frame
            // refers to are skipped and none is deblocked. The last stretch is decoded in full.
            const bool early = packet->pts != AV_NOPTS_VALUE && packet->pts < fullFrom;
            if (early && hevcLengthSize && hevcUnreferenced(packet, hevcLengthSize)) {
                ff().av_packet_unref(packet);
                continue;
            }
            codec->skip_frame = early ? AVDISCARD_NONREF : AVDISCARD_DEFAULT;
            codec->skip_loop_filter = early ? AVDISCARD_ALL : AVDISCARD_DEFAULT;
            const int sent = ff().avcodec_send_packet(codec, packet);
            ff().av_packet_unref(packet);
            if (sent < 0 && sent != AVERROR(EAGAIN)) {
                if (++errors > kMaxDecodeErrors)
                    return held->data[0] != nullptr;
            } else {
                errors = 0;
            }
        }
    }

    // Seeks to the first key frame at or after target (or at or before it, backward) and reads
    // up to that key frame's packet, which is left in packet. Its time, or AV_NOPTS_VALUE when
    // the file cannot seek there or has no key frame on that side.
    int64_t seekKey(int64_t target, bool backward)
    {
        position = AV_NOPTS_VALUE;
        if (ff().av_seek_frame(format, stream, target, backward ? AVSEEK_FLAG_BACKWARD : 0) < 0)
            return AV_NOPTS_VALUE;
        ff().avcodec_flush_buffers(codec);
        while (!stopped()) {
            ff().av_packet_unref(packet);
            if (ff().av_read_frame(format, packet) < 0)
                return AV_NOPTS_VALUE;
            if (packet->stream_index == stream && (packet->flags & AV_PKT_FLAG_KEY)) {
                const int64_t pts = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
                if (pts != AV_NOPTS_VALUE)
                    return pts;
                break;
            }
        }
        ff().av_packet_unref(packet);
        return AV_NOPTS_VALUE;
    }

    // Decodes the key frame packet seekKey left, alone: the decoder is drained right after it,
    // so no later packet is read or decoded. The next place seeks again.
    bool decodeKeyPacket()
    {
        ff().av_frame_unref(held);
        codec->skip_frame = AVDISCARD_DEFAULT;
        codec->skip_loop_filter = AVDISCARD_DEFAULT;
        const int sent = ff().avcodec_send_packet(codec, packet);
        ff().av_packet_unref(packet);
        if (sent < 0)
            return false;
        ff().avcodec_send_packet(codec, nullptr);
        ended = true;
        while (ff().avcodec_receive_frame(codec, frame) == 0) {
            if (!held->data[0])
                ff().av_frame_move_ref(held, frame);
            else
                ff().av_frame_unref(frame);
        }
        return held->data[0] != nullptr;
    }
};

FrameGrabber::FrameGrabber() : m(std::make_unique<State>())
{
    if (!FfmpegLibrary::instance().isLoaded())
        return;
    m->frame = ff().av_frame_alloc();
    m->held = ff().av_frame_alloc();
    m->packet = ff().av_packet_alloc();
}

FrameGrabber::~FrameGrabber()
{
    if (!FfmpegLibrary::instance().isLoaded())
        return;
    close();
    ff().av_frame_free(&m->frame);
    ff().av_frame_free(&m->held);
    ff().av_packet_free(&m->packet);
    ff().sws_freeContext(m->scaler);
}

void FrameGrabber::setStop(std::function<bool()> stop, std::chrono::steady_clock::time_point deadline)
{
    m->stop = std::move(stop);
    m->deadline = deadline;
}

void FrameGrabber::close()
{
    if (!FfmpegLibrary::instance().isLoaded())
        return;
    ff().avcodec_free_context(&m->codec);
    ff().avformat_close_input(&m->format);
    ff().av_frame_unref(m->frame);
    ff().av_frame_unref(m->held);
    ff().av_packet_unref(m->packet);
    m->stream = -1;
    m->rotation = 0;
    m->position = AV_NOPTS_VALUE;
    m->ended = false;
    m->sampleAspect = {1, 1};
}

FrameGrabber::Opened FrameGrabber::open(const QByteArray& localPath)
{
    if (!FfmpegLibrary::instance().isLoaded())
        return Opened::Foreign;
    close();
    m->format = ff().avformat_alloc_context();
    if (!m->format)
        return Opened::Foreign;
    m->format->interrupt_callback = {&State::interrupt, m.get()};
    // Only the file itself: a file that is a playlist in disguise reaches no network address.
    AVDictionary* options = nullptr;
    ff().av_dict_set(&options, "protocol_whitelist", "file", 0);
    ff().av_dict_set(&options, "format_whitelist", readersAllowed(), 0);
    // "file:" in front: the name is a path, never taken for another protocol's address.
    const QByteArray url = QByteArrayLiteral("file:") + localPath;
    const int opened = ff().avformat_open_input(&m->format, url.constData(), nullptr, &options);
    ff().av_dict_free(&options);
    if (opened < 0) {
        m->format = nullptr; // freed by the failed open
        return Opened::Foreign;
    }
    if (ff().avformat_find_stream_info(m->format, nullptr) < 0 && m->stopped())
        return Opened::NoVideo;
    const AVCodec* decoder = nullptr;
    m->stream = ff().av_find_best_stream(m->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    // A cover picture of an audio file is no frame of a video.
    if (m->stream >= 0 && (m->format->streams[m->stream]->disposition & AV_DISPOSITION_ATTACHED_PIC))
        m->stream = -1;
    if (m->stream < 0 || !decoder)
        return Opened::NoVideo;
    AVStream* st = m->format->streams[m->stream];
    m->codec = ff().avcodec_alloc_context3(decoder);
    if (!m->codec || ff().avcodec_parameters_to_context(m->codec, st->codecpar) < 0)
        return Opened::NoVideo;
    // One thread per decoder: the files themselves are spread over the cores.
    m->codec->thread_count = 1;
    if (ff().avcodec_open2(m->codec, decoder, nullptr) < 0)
        return Opened::NoVideo;
    for (unsigned i = 0; i < m->format->nb_streams; ++i) {
        if (int(i) != m->stream)
            m->format->streams[i]->discard = AVDISCARD_ALL;
    }
    if (const auto* matrix = reinterpret_cast<const int32_t*>(ff().av_stream_get_side_data(st, AV_PKT_DATA_DISPLAYMATRIX, nullptr))) {
        const double turned = ff().av_display_rotation_get(matrix); // counter-clockwise
        if (!std::isnan(turned))
            m->rotation = ((int(std::lround(-turned / 90.0)) % 4 + 4) % 4) * 90;
    }
    // HEVC in MP4 or Matroska ("hvcC" set-up data): its length size, and whether it has one
    // temporal layer only (so that an unreferenced picture is one for every other picture).
    const AVCodecParameters* par = st->codecpar;
    if (par->codec_id == AV_CODEC_ID_HEVC && par->extradata_size >= 23 && par->extradata[0] == 1
        && ((par->extradata[21] >> 3) & 7) == 1)
        m->hevcLengthSize = (par->extradata[21] & 3) + 1;
    m->sampleAspect = ff().av_guess_sample_aspect_ratio(m->format, st, nullptr);
    if (m->sampleAspect.num <= 0 || m->sampleAspect.den <= 0)
        m->sampleAspect = {1, 1};
    return Opened::Video;
}

double FrameGrabber::duration() const
{
    if (!m->format)
        return 0;
    if (m->format->duration > 0)
        return double(m->format->duration) / AV_TIME_BASE;
    const AVStream* st = m->stream >= 0 ? m->format->streams[m->stream] : nullptr;
    if (st && st->duration > 0)
        return double(st->duration) * av_q2d(st->time_base);
    return 0;
}

QSize FrameGrabber::displaySize() const
{
    if (!m->codec || m->codec->width <= 0 || m->codec->height <= 0)
        return {};
    const double width = double(m->codec->width) * av_q2d(m->sampleAspect);
    QSize shown(std::max(1, int(std::lround(width))), m->codec->height);
    if (m->rotation % 180)
        shown.transpose();
    return shown;
}

int64_t FrameGrabber::streamTime(double seconds) const
{
    const AVStream* st = m->format->streams[m->stream];
    const int64_t start = st->start_time != AV_NOPTS_VALUE ? st->start_time : 0;
    return start + ff().av_rescale_q(int64_t(seconds * AV_TIME_BASE), AV_TIME_BASE_Q, st->time_base);
}

double FrameGrabber::secondsOf(int64_t time) const
{
    const AVStream* st = m->format->streams[m->stream];
    const int64_t start = st->start_time != AV_NOPTS_VALUE ? st->start_time : 0;
    return double(time - start) * av_q2d(st->time_base);
}

double FrameGrabber::lastTime() const { return m_lastTime; }

QImage FrameGrabber::keyFrameNear(double seconds, double after, double before, QSize box)
{
    if (!m->codec || box.isEmpty())
        return {};
    const int64_t target = streamTime(seconds);
    int64_t key = m->seekKey(target, false);
    double distance = std::numeric_limits<double>::infinity();
    if (key != AV_NOPTS_VALUE)
        distance = secondsOf(key) - seconds;
    if (distance > after)
        key = AV_NOPTS_VALUE;
    // The one before when it is nearer (then its packet is the one read last).
    if (before > 0 && distance > 0) {
        const int64_t earlier = m->seekKey(target, true);
        if (earlier != AV_NOPTS_VALUE && earlier <= target && seconds - secondsOf(earlier) <= std::min(before, distance))
            key = earlier;
        else if (key != AV_NOPTS_VALUE)
            key = m->seekKey(key, false);
    }
    if (key == AV_NOPTS_VALUE) {
        ff().av_packet_unref(m->packet);
        return {};
    }
    if (!m->decodeKeyPacket())
        return {};
    return picture(box);
}

QImage FrameGrabber::frameAt(double seconds, QSize box)
{
    if (!m->codec || box.isEmpty())
        return {};
    AVStream* st = m->format->streams[m->stream];
    const int64_t target = streamTime(seconds);
    ff().av_frame_unref(m->held);
    // The key frame before the place; a file that cannot seek is read from where it stands. A
    // later place in the same stretch (the places tried after a one-colour frame) is reached by
    // decoding on from the last picture.
    bool onward = false;
    if (m->position != AV_NOPTS_VALUE && target > m->position) {
        const int key = ff().av_index_search_timestamp(st, target, AVSEEK_FLAG_BACKWARD);
        const AVIndexEntry* entry = key >= 0 ? ff().avformat_index_get_entry(st, key) : nullptr;
        onward = entry && entry->timestamp <= m->position;
    }
    m->position = AV_NOPTS_VALUE;
    if (!onward && ff().av_seek_frame(m->format, m->stream, target, AVSEEK_FLAG_BACKWARD) >= 0) {
        ff().avcodec_flush_buffers(m->codec);
        m->ended = false;
    }
    // Where full decoding starts: shortly before the place, or before the end of a shorter clip.
    double fullSeconds = seconds;
    if (const double length = duration(); length > 0)
        fullSeconds = std::min(fullSeconds, length);
    fullSeconds -= kFullStretch;
    if (!m->decodeTo(target, streamTime(fullSeconds)) || !m->held->data[0])
        return {};
    m->position = m->ended ? AV_NOPTS_VALUE : m->held->best_effort_timestamp;
    return picture(box);
}

QImage FrameGrabber::picture(QSize box)
{
    const AVFrame* f = m->held;
    if (f->width <= 0 || f->height <= 0)
        return {};
    const int64_t pts = f->best_effort_timestamp != AV_NOPTS_VALUE ? f->best_effort_timestamp : f->pts;
    m_lastTime = pts != AV_NOPTS_VALUE ? std::max(0.0, secondsOf(pts)) : 0;

    // The picture's size in the box, with the shape it is shown with.
    QSize shown(std::max(1, int(std::lround(f->width * av_q2d(m->sampleAspect)))), f->height);
    if (m->rotation % 180)
        shown.transpose();
    shown.scale(box, Qt::KeepAspectRatio);
    shown = shown.expandedTo(QSize(1, 1));
    QSize scaled = shown;
    if (m->rotation % 180)
        scaled.transpose(); // scaled as stored, turned afterwards

    m->scaler = ff().sws_getCachedContext(m->scaler, f->width, f->height, AVPixelFormat(f->format), scaled.width(),
                                     scaled.height(), AV_PIX_FMT_RGB24, SWS_AREA, nullptr, nullptr, nullptr);
    if (!m->scaler)
        return {};
    // Colours as the stream says (HD video is BT.709, full-range JPEG-style frames exist).
    const int space = f->colorspace == AVCOL_SPC_BT709 ? SWS_CS_ITU709 : SWS_CS_DEFAULT;
    const int fullRange = f->color_range == AVCOL_RANGE_JPEG ? 1 : 0;
    const int* table = ff().sws_getCoefficients(space);
    ff().sws_setColorspaceDetails(m->scaler, table, fullRange, ff().sws_getCoefficients(SWS_CS_DEFAULT), 1, 0, 1 << 16, 1 << 16);
    QImage picture(scaled, QImage::Format_RGB888);
    uint8_t* planes[4] = {picture.bits(), nullptr, nullptr, nullptr};
    int strides[4] = {int(picture.bytesPerLine()), 0, 0, 0};
    if (ff().sws_scale(m->scaler, f->data, f->linesize, 0, f->height, planes, strides) <= 0)
        return {};
    ff().av_frame_unref(m->held);
    if (m->rotation)
        picture = picture.transformed(QTransform().rotate(m->rotation));
    return picture;
}

} // namespace zelkora
