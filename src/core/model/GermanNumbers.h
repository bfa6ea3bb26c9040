#pragma once

#include <QString>
#include <cstdint>

namespace zelkora {

// Numbers as the program shows them: German decimal comma, sizes in the binary units of the
// drive table. The list, the drive information and the CSV export all format through here.
class GermanNumbers
{
public:
    // Two decimals with a comma: 29.97 -> "29,97" (never the locale's grouping).
    static QString decimal2(double v) { return decimal(v, 2); }
    // The same with any number of decimals: decimal(1.5, 3) -> "1,500".
    static QString decimal(double v, int places);
    // "1023 Byte", "1,00 KByte" ... "1,50 GByte", "2,00 TByte".
    static QString size(int64_t bytes);
    // A whole number with a dot between thousands: 1000000 -> "1.000.000".
    static QString whole(int64_t n);
    // A count with its noun: counted(1, "Eintrag", "Einträge") -> "1 Eintrag", else "n Einträge".
    static QString counted(int64_t n, const char* one, const char* many);
};

} // namespace zelkora
