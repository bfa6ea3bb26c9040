#include "PictureHash.h"

#include <bit>
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace zelkora {

uint64_t PictureHash::of(const QImage& picture)
{
    const QImage small = picture.convertToFormat(QImage::Format_Grayscale8)
                             .scaled(9, 8, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    uint64_t hash = 0;
    for (int y = 0; y < 8; ++y) {
        const uchar* line = small.constScanLine(y);
        for (int x = 0; x < 8; ++x)
            hash = (hash << 1) | (line[x] > line[x + 1] ? 1u : 0u);
    }
    return hash;
}

namespace {

// One JPEG decoder per thread, kept between pictures: making and freeing libjpeg's state costs
// more than decoding a thumbnail at an eighth of its size.
class Decoder
{
public:
    Decoder()
    {
        m_info.err = jpeg_std_error(&m_failure.manager);
        m_failure.manager.error_exit = [](j_common_ptr common) {
            longjmp(reinterpret_cast<Failure*>(common->err)->back, 1);
        };
        m_failure.manager.output_message = [](j_common_ptr) {};
        jpeg_create_decompress(&m_info);
        // A header may claim any size: what decoding may take is bounded (a progressive picture
        // keeps all its coefficients), and libjpeg fails instead of taking more.
        m_info.mem->max_memory_to_use = kMemoryLimit;
    }
    ~Decoder() { jpeg_destroy_decompress(&m_info); }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    // The picture in grey, decoded at a fraction of its size; null on damage.
    QImage grey(const QByteArray& jpeg)
    {
        if (jpeg.isEmpty())
            return {};
        if (setjmp(m_failure.back)) {
            jpeg_abort_decompress(&m_info);
            return {};
        }
        jpeg_mem_src(&m_info, reinterpret_cast<const unsigned char*>(jpeg.constData()),
                     static_cast<unsigned long>(jpeg.size()));
        if (jpeg_read_header(&m_info, TRUE) != JPEG_HEADER_OK || m_info.image_width > kMaxSide
            || m_info.image_height > kMaxSide) {
            jpeg_abort_decompress(&m_info);
            return {};
        }
        m_info.out_color_space = JCS_GRAYSCALE;
        m_info.scale_num = 1;
        // As small as still gives the hash's 9 x 8 pixels.
        m_info.scale_denom = 1;
        while (m_info.scale_denom < 8 && m_info.image_width / (m_info.scale_denom * 2) >= 9
               && m_info.image_height / (m_info.scale_denom * 2) >= 8)
            m_info.scale_denom *= 2;
        m_info.dct_method = JDCT_IFAST;
        m_info.do_fancy_upsampling = FALSE;
        jpeg_start_decompress(&m_info);
        QImage picture(int(m_info.output_width), int(m_info.output_height), QImage::Format_Grayscale8);
        while (m_info.output_scanline < m_info.output_height) {
            JSAMPROW row = picture.scanLine(int(m_info.output_scanline));
            jpeg_read_scanlines(&m_info, &row, 1);
        }
        jpeg_finish_decompress(&m_info);
        return picture;
    }

private:
    // Thumbnails are a few hundred pixels wide; a picture far larger is no thumbnail of ours.
    static constexpr JDIMENSION kMaxSide = 4096;
    static constexpr long kMemoryLimit = 64L << 20;

    struct Failure
    {
        jpeg_error_mgr manager;
        jmp_buf back;
    };
    jpeg_decompress_struct m_info{};
    Failure m_failure{};
};

} // namespace

bool PictureHash::ofJpeg(const QByteArray& jpeg, uint64_t* hash)
{
    thread_local Decoder decoder;
    const QImage picture = decoder.grey(jpeg);
    if (picture.isNull())
        return false;
    *hash = of(picture);
    return true;
}

int PictureHash::distance(uint64_t a, uint64_t b) { return std::popcount(a ^ b); }

} // namespace zelkora
