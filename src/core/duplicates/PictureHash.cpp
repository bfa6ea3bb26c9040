#include "PictureHash.h"

#include <bit>
#include <csetjmp>
#include <cstdio>
#include <vector>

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

bool PictureHash::ofJpeg(const QByteArray& jpeg, uint64_t* hash)
{
    // libjpeg decodes straight at an eighth of the size and in grey only: about ten times
    // faster than a whole decode, which matters for a catalogue of 100,000 thumbnails.
    struct Failure
    {
        jpeg_error_mgr manager;
        jmp_buf back;
    };
    jpeg_decompress_struct info{};
    Failure failure{};
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = [](j_common_ptr common) {
        longjmp(reinterpret_cast<Failure*>(common->err)->back, 1);
    };
    failure.manager.output_message = [](j_common_ptr) {};
    std::vector<uchar> pixels;
    int width = 0, height = 0;
    if (setjmp(failure.back)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(jpeg.constData()), static_cast<unsigned long>(jpeg.size()));
    if (jpeg.isEmpty() || jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_GRAYSCALE;
    info.scale_num = 1;
    info.scale_denom = info.image_width >= 72 && info.image_height >= 64 ? 8 : 1;
    info.dct_method = JDCT_IFAST;
    info.do_fancy_upsampling = FALSE;
    jpeg_start_decompress(&info);
    width = int(info.output_width);
    height = int(info.output_height);
    pixels.resize(size_t(width) * size_t(height));
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels.data() + size_t(info.output_scanline) * size_t(width);
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    if (width <= 0 || height <= 0)
        return false;
    const QImage grey(pixels.data(), width, height, width, QImage::Format_Grayscale8);
    *hash = of(grey);
    return true;
}

int PictureHash::distance(uint64_t a, uint64_t b) { return std::popcount(a ^ b); }

} // namespace zelkora
