#pragma once

#include "Suchfeld.h"

#include <vector>

namespace zelkora {

// One text criterion: its alternatives ("a;b" is a or b, "a+b" is a and b). Empty: no criterion.
class CArraySuchfeld : public std::vector<Suchfeld>
{
public:
    // Pieces between ";" (empty ones skipped, blanks kept), each split at "+" when it has one.
    static CArraySuchfeld parse(const QString& text);
    // Whether some alternative occurs in the upper-cased text.
    bool matches(QStringView upperText) const;

    // Upper case character by character (umlauts included), so positions never shift.
    static QString upper(QStringView text);
    // The same into a buffer that is reused between calls.
    static void upperInto(QString& buffer, QStringView text);
};

} // namespace zelkora
