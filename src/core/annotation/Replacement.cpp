/*
 * Collects the values that a set of entries holds in one area, and replaces a chosen value there,
 * writing into the entries through the pointers passed in. Text areas go through ReplaceText and
 * count as changed when the result differs from the old value. Serial numbers are offered as a
 * number followed by its drive, and the number is read back from the front of that text. A serial
 * move is checked in full before the first entry is touched.
 */
#include "Replacement.h"

#include "history/EntryFields.h"

#include "ReplaceText.h"
#include "app/StringTable.h"
#include "model/CListData.h"
#include "model/CZelkoraDoc.h"

#include <QSet>

#include <algorithm>

namespace zelkora {

namespace {

// Gives null for Directory and Serial, which have no plain text field here; callers must handle
// both before they dereference the result.
QString* fieldOf(CListData& e, Replacement::Area area)
{
    switch (area) {
    case Replacement::Description: return &e.description;
    case Replacement::Persons: return &e.persons;
    case Replacement::Places: return &e.places;
    default: return nullptr;
    }
}

// Distinct values in order of first appearance, after an empty first line.
class ValueList
{
public:
    // The empty line is not put into m_seen, and add drops empty values, so it stays the single
    // blank one.
    ValueList() { m_list.append(QString()); }
    void add(const QString& text)
    {
        // Trimming and escaping come before the duplicate test, so "Anna " and "Anna" give one
        // line, while "anna" stays a line of its own.
        const QString value = ReplaceText::escapeLineBreaks(text.trimmed());
        if (value.isEmpty() || m_seen.contains(value))
            return;
        m_seen.insert(value);
        m_list.append(value);
    }
    QStringList sorted() const
    {
        QStringList list = m_list;
        // The empty line sorts first. The order is that of texts, so "10" comes before "9"; texts
        // that differ just in case keep their order of appearance.
        std::stable_sort(list.begin(), list.end(), [](const QString& a, const QString& b) {
            return QString::compare(a, b, Qt::CaseInsensitive) < 0;
        });
        return list;
    }
    const QStringList& list() const { return m_list; }

private:
    QStringList m_list;
    QSet<QString> m_seen;
};

// The number must stand first, since leadingNumber reads it back from the chosen text.
QString serialText(uint32_t serial, const QString& root)
{
    return QStringLiteral("%1  (Laufwerk: %2)").arg(serial).arg(root);
}

} // namespace

const std::vector<Replacement::Area>& Replacement::areas()
{
    static const std::vector<Area> order{Description, Persons, Places, Directory, Serial};
    return order;
}

QString Replacement::areaName(Area area)
{
    switch (area) {
    case Directory: return QStringLiteral("Verzeichnis");
    case Description: return QStringLiteral("Beschreibung");
    case Persons: return QStringLiteral("Personen");
    case Places: return QStringLiteral("Orte");
    case Serial: return QStringLiteral("Seriennummer");
    }
    return {};
}

uint32_t Replacement::touchedFields(Area area)
{
    switch (area) {
    case Directory:
    case Serial: return EntryFields::Location; // a folder or a volume: where the file is
    case Description: return EntryFields::Description;
    case Persons: return EntryFields::Persons;
    case Places: return EntryFields::Places;
    }
    return EntryFields::All;
}

// Leaves *area as it was when no name matches.
bool Replacement::areaFromName(const QString& name, Area* area)
{
    for (Area a : areas()) {
        if (QString::compare(name, areaName(a), Qt::CaseInsensitive) == 0) {
            *area = a;
            return true;
        }
    }
    return false;
}

Replacement::Values Replacement::values(CZelkoraDoc& doc, const std::vector<CListData*>& entries, Area area)
{
    if (area != Serial) {
        ValueList values;
        for (CListData* e : entries)
            values.add(area == Directory ? e->effectiveDirectory() : *fieldOf(*e, area));
        return {values.list(), values.list()};
    }
    ValueList oldValues;
    ValueList newValues;
    for (const CDriveInfo& d : doc.drives())
        newValues.add(serialText(d.serial, d.root));
    for (CListData* e : entries) {
        if (e->volumeSerial == 0)
            continue;
        const QString root = doc.rootForSerial(e->volumeSerial);
        // A serial without a root is still offered, as in "1234  (Laufwerk: nicht vorhanden)", so
        // its entries can be moved too.
        oldValues.add(serialText(e->volumeSerial, root.isEmpty() ? StringTable::text(415) : root));
    }
    return {oldValues.sorted(), newValues.sorted()};
}

int Replacement::replace(CZelkoraDoc& doc, const std::vector<CListData*>& entries, Area area, const QString& oldText,
                         const QString& newText)
{
    int changed = 0;
    if (area == Serial) {
        // leadingNumber wraps around on large numbers, so both texts must have passed this check
        // before they are read.
        if (!serialProblem(oldText, newText).isEmpty())
            return 0;
        const uint32_t from = leadingNumber(oldText);
        const uint32_t to = leadingNumber(newText);
        for (CListData* e : entries) {
            if (e->volumeSerial == from) {
                e->volumeSerial = to;
                ++changed;
            }
        }
    } else {
        for (CListData* e : entries) {
            const QString value = area == Directory ? e->effectiveDirectory() : *fieldOf(*e, area);
            QString result = ReplaceText::apply(value, oldText, newText);
            // The comparison minds case, so replacing "anna" by "Anna" counts as a change.
            if (result == value)
                continue;
            ++changed;
            // The directory is read through effectiveDirectory but written to the entry's own
            // field, and only when the replacement altered it.
            if (area == Directory)
                e->directory = result;
            else
                *fieldOf(*e, area) = std::move(result);
        }
    }
    if (changed > 0)
        doc.setModifiedFlag(true);
    return changed;
}

namespace {

// The leading decimal digits of a text (blanks before them skipped), as written.
QString leadingDigits(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    qsizetype end = i;
    while (end < text.size() && text[end] >= QLatin1Char('0') && text[end] <= QLatin1Char('9'))
        ++end;
    return text.mid(i, end - i);
}

// At most ten digits are converted once the zeros are cut, so the 64-bit number cannot overflow:
// 4294967295 fits, 4294967296 does not.
bool fits32(QString digits)
{
    // Leading zeros do not make a number large.
    while (digits.size() > 1 && digits.front() == QLatin1Char('0'))
        digits.remove(0, 1);
    return digits.size() <= 10 && digits.toULongLong() <= 0xFFFFFFFFull;
}

} // namespace

QString Replacement::serialProblem(const QString& oldText, const QString& newText)
{
    const QString to = leadingDigits(newText);
    if (to.isEmpty())
        return QStringLiteral("Die neue Seriennummer „%1“ beginnt nicht mit einer Zahl.").arg(newText);
    // After the number only what the boxes offer beside it ("1234  (Laufwerk: /media/usb/)"):
    // "12x" or "1e3" is no serial of 12 or 1.
    const qsizetype end = newText.indexOf(to) + to.size();
    if (end < newText.size() && newText[end] != QLatin1Char(' '))
        return QStringLiteral("Die neue Seriennummer „%1“ ist keine Zahl.").arg(newText);
    // An old text without a number passes as 0, which is also how leadingNumber reads it, so the
    // move then takes the entries with serial 0.
    for (const QString& digits : {leadingDigits(oldText), to}) {
        if (!fits32(digits))
            return QStringLiteral("Die Seriennummer %1 ist zu groß (höchstens 4294967295).").arg(digits);
    }
    return {};
}

QString Replacement::serialNote(const QString& oldText, const QString& newText)
{
    return QStringLiteral("Einträge mit der Seriennummer %1 erhalten die Seriennummer %2.")
        .arg(leadingNumber(oldText))
        .arg(leadingNumber(newText));
}

// Builds the number digit by digit, so "1234  (Laufwerk: /)" gives 1234. Above 4294967295 it
// wraps, and "4294967296" gives 0; serialProblem must come first where that matters.
uint32_t Replacement::leadingNumber(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    uint32_t n = 0;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i)
        n = n * 10 + uint32_t(text[i].unicode() - '0');
    return n;
}

} // namespace zelkora
