#pragma once

#include "model/SharedText.h"

#include <QString>
#include <vector>

namespace zelkora {

// Hands out one shared QString for each distinct short text of the fields that repeat across a
// catalogue: folders, formats, codecs, tag names. Sharing them saves an allocation per field on
// loading and keeps a large catalogue small in memory. Texts that are unique per entry
// (names, descriptions) are not pooled: they would only fill the table.
class StringPool
{
public:
    static constexpr qsizetype kMaxLength = 260;

    // A text equal to the length UTF-16LE code units at data; QString fields take its text().
    SharedText intern(const char* data, qsizetype length);

private:
    void rehash();

    std::vector<SharedText> m_slots = std::vector<SharedText>(1024);
    size_t m_used = 0;
};

} // namespace zelkora
