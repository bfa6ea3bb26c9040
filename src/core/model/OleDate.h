#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>

namespace zelkora {

class ArchiveReader;
class ArchiveWriter;

// A date and time as the catalogue stores it: days since 30 December 1899 00:00 local time,
// the fraction being the time of day, plus a status. Negative values count days backwards
// while the fraction still runs forward (-1.25 is 29 December 1899, 06:00).
struct OleDate
{
    enum Status : int32_t { Valid = 0, Invalid = 1, Null = 2 };

    double value = 0.0;
    int32_t status = Valid;

    // A value of 0.0 or any status but valid means "no date" to the user.
    bool isShown() const { return status == Valid && value != 0.0; }

    // The stored form: status (int32), then the value (double).
    void write(ArchiveWriter& ar) const;
    static OleDate read(ArchiveReader& ar);

    static OleDate fromDateTime(const QDateTime& dt);
    // Local date and time, rounded to the millisecond; invalid when the status is not valid.
    QDateTime toDateTime() const;

    // "%d.%m.%Y %H.%M.%S" (rounded to the second); empty when !isShown().
    QString listText() const;

    // The user's locale: German d.m.yyyy (two-digit years: 00-29 -> 20xx, 30-99 -> 19xx)
    // with optional h:m[:s], or ISO yyyy-mm-dd[ hh:mm[:ss]]. Impossible days do not parse;
    // the result then has status Invalid.
    static OleDate parse(const QString& text);

    friend bool operator==(const OleDate&, const OleDate&) = default;
};

} // namespace zelkora
