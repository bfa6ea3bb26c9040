#pragma once

#include <QStringView>
#include <cstdint>

namespace zelkora {

// Plain decimal conversion as texts from other programs and from the user need it: optional
// blanks and sign, then the digits; anything else ends the number, and no digits give 0.
class DecimalText
{
public:
    // Saturates instead of overflowing; *end receives the index after the last digit.
    static int64_t leadingInteger(QStringView text, qsizetype* end = nullptr);
};

} // namespace zelkora
