#pragma once

#include <QByteArray>
#include <QImage>
#include <cstdint>

namespace zelkora {

// A 64-bit difference hash of a picture: the picture in grey at 9 x 8 pixels, one bit per pair
// of neighbours in a row (is the left one brighter). Pictures of the same scene, scaled or
// encoded differently, differ in a few bits; different scenes in about half of them.
class PictureHash
{
public:
    static uint64_t of(const QImage& picture);
    // The hash of a stored thumbnail (JPEG); false when it cannot be read.
    static bool ofJpeg(const QByteArray& jpeg, uint64_t* hash);
    static int distance(uint64_t a, uint64_t b);
    // At most this many differing bits: the same picture.
    static constexpr int kSameLimit = 10;
};

} // namespace zelkora
