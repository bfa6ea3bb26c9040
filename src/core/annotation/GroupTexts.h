#pragma once

#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace zelkora {

class CListData;
class CZelkoraDoc;
struct OleDate;

// Texts, date and origin of many entries at once: what the entries have in common, and writing
// the fields the user changed into all of them, replacing or appending.
class GroupTexts
{
public:
    enum Field { Description, Date, Persons, Places };
    static constexpr int kFields = 4;
    static constexpr int kOrigins = 4;

    struct Common
    {
        // Per field the distinct texts (exact comparison), in order of first appearance; the
        // date as "dd.mm.yyyy", empty when the entry has none.
        std::array<QStringList, kFields> distinct;
        // How many entries have each origin (values beyond 3 count as unknown).
        std::array<int, kOrigins> originCount{};
        int entries = 0;

        // The one text all entries share, or nothing when they differ. Entries that are all
        // empty share the empty text.
        std::optional<QString> shared(Field field) const;
        // The origin all entries share, or nothing.
        std::optional<int> sharedOrigin() const;
    };
    static Common load(const std::vector<CListData*>& entries);

    enum class Mode { Replace, Append };
    struct Change
    {
        // Only the fields the user changed; the date field's text is read as a date (a text that
        // is no date leaves the entries without a date).
        std::array<std::optional<QString>, kFields> texts;
        std::optional<int> origin;
        bool any() const;
    };
    // Writes the change into every entry; marks the document modified once when anything was
    // written, and says whether it was.
    static bool apply(CZelkoraDoc& doc, const std::vector<CListData*>& entries, const Change& change, Mode mode);

    // "dd.mm.yyyy" of a date, empty when it shows no date.
    static QString dateText(const OleDate& date);
    // The date field's text as stored: midnight of the day; status invalid when it is no date.
    static OleDate parseDate(const QString& text);
};

} // namespace zelkora
