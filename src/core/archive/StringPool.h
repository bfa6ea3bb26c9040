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
    // The same for one field of a record: the field's last text is compared first, since the
    // next entry mostly has the same folder and codecs (no hashing then). field < kFields; -1
    // for a text of no particular field.
    SharedText intern(const char* data, qsizetype length, int field);

    static constexpr int kFields = 32;

private:
    void rehash();

    std::vector<SharedText> m_slots = std::vector<SharedText>(1024);
    SharedText m_last[kFields];
    size_t m_used = 0;
};

} // namespace zelkora
