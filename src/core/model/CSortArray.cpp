/*
 * Sorts and collects texts regardless of case: after "Anna" a later "anna" is dropped, so the
 * first spelling stays.
 */
#include "CSortArray.h"

#include <algorithm>

namespace zelkora {

void CSortArray::sort()
{
    std::sort(begin(), end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
}

void CSortArray::addUnique(const QString& text)
{
    if (!contains(text, Qt::CaseInsensitive))
        append(text);
}

} // namespace zelkora
