/*
 * Reads a signed decimal from the front of a text in one pass and clamps oversized values.
 */
#include "DecimalText.h"

#include <limits>

namespace zelkora {

int64_t DecimalText::leadingInteger(QStringView text, qsizetype* end)
{
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        negative = text[i++] == QLatin1Char('-');
    constexpr uint64_t kMax = uint64_t(std::numeric_limits<int64_t>::max());
    uint64_t v = 0;
    // v grows only while below kMax / 10, so v * 10 + 9 still fits; otherwise it sticks at kMax.
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i)
        v = v < kMax / 10 ? v * 10 + uint64_t(text[i].unicode() - '0') : kMax;
    if (end)
        *end = i;
    return negative ? -int64_t(v) : int64_t(v);
}

} // namespace zelkora
