/*
 * Finds what a group of entries has in common and writes changed fields back into all of them.
 * load() gathers the distinct texts per field and counts the origins, from which shared() and
 * sharedOrigin() tell whether one value holds for the whole group. apply() takes a Change in which
 * an unset field means "leave alone", while a set but empty text is a real value that clears the
 * field when replacing.
 */
#include "GroupTexts.h"

#include "model/CListData.h"
#include "model/CZelkoraDoc.h"
#include "model/OleDate.h"

#include <QSet>

namespace zelkora {

namespace {

// Date has no string member to point to and gives null; apply() dereferences the result, so it
// asks only for the other three fields.
QString* textOf(CListData& e, GroupTexts::Field field)
{
    switch (field) {
    case GroupTexts::Description: return &e.description;
    case GroupTexts::Persons: return &e.persons;
    case GroupTexts::Places: return &e.places;
    case GroupTexts::Date: break;
    }
    return nullptr;
}

} // namespace

std::optional<QString> GroupTexts::Common::shared(Field field) const
{
    const QStringList& texts = distinct[size_t(field)];
    if (texts.size() == 1)
        return texts.front();
    // Each loaded entry adds a text, even an empty one, so an empty list means there were no
    // entries.
    if (texts.isEmpty())
        return QString();
    return std::nullopt;
}

std::optional<int> GroupTexts::Common::sharedOrigin() const
{
    for (int o = 0; o < kOrigins; ++o) {
        // Without the test for entries, an empty group would match origin 0, as 0 equals 0.
        if (entries > 0 && originCount[size_t(o)] == entries)
            return o;
    }
    return std::nullopt;
}

GroupTexts::Common GroupTexts::load(const std::vector<CListData*>& entries)
{
    Common common;
    common.entries = int(entries.size());
    // The sets make the lookup quick; the lists in Common keep the order of first appearance,
    // which a set would lose.
    std::array<QSet<QString>, kFields> seen;
    const auto add = [&](Field f, const QString& text) {
        if (!seen[size_t(f)].contains(text)) {
            seen[size_t(f)].insert(text);
            common.distinct[size_t(f)].append(text);
        }
    };
    for (CListData* e : entries) {
        add(Description, e->description);
        add(Date, dateText(e->date));
        add(Persons, e->persons);
        add(Places, e->places);
        ++common.originCount[e->origin < kOrigins ? e->origin : 0];
    }
    return common;
}

bool GroupTexts::Change::any() const
{
    for (const auto& t : texts) {
        if (t)
            return true;
    }
    return origin.has_value();
}

bool GroupTexts::apply(CZelkoraDoc& doc, const std::vector<CListData*>& entries, const Change& change, Mode mode)
{
    if (entries.empty() || !change.any())
        return false;
    const OleDate date = change.texts[Date] ? parseDate(*change.texts[Date]) : OleDate{};
    // Date and origin are set in both modes, as there is nothing to append to. For texts it
    // depends: appending an empty text writes nothing, and the document then stays unmodified.
    bool written = change.texts[Date] || change.origin;
    for (CListData* e : entries) {
        for (Field f : {Description, Persons, Places}) {
            const auto& text = change.texts[size_t(f)];
            if (!text)
                continue;
            QString& field = *textOf(*e, f);
            if (mode == Mode::Replace) {
                field = *text;
                written = true;
            } else if (!text->isEmpty()) {
                // Appending nothing leaves the text alone rather than adding a lone separator.
                if (!field.isEmpty())
                    field += f == Description ? QStringLiteral(" ") : QStringLiteral("\r\n");
                field += *text;
                written = true;
            }
        }
        if (change.texts[Date])
            e->date = date;
        if (change.origin)
            e->origin = uint8_t(*change.origin);
    }
    if (written)
        doc.setModifiedFlag(true);
    return written;
}

QString GroupTexts::dateText(const OleDate& date)
{
    if (!date.isShown())
        return {};
    const QDate d = date.toDateTime().date();
    return d.isValid() ? QString::asprintf("%02d.%02d.%04d", d.day(), d.month(), d.year()) : QString();
}

OleDate GroupTexts::parseDate(const QString& text)
{
    const OleDate parsed = OleDate::parse(text.trimmed());
    if (parsed.status != OleDate::Valid)
        return {0.0, OleDate::Invalid};
    // Keeps the day alone, so a time given in the text is dropped.
    return OleDate::fromDateTime(QDateTime(parsed.toDateTime().date(), QTime(0, 0)));
}

} // namespace zelkora
