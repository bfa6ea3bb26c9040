#pragma once

#include <QStringList>
#include <cstdint>
#include <vector>

namespace zelkora {

class CListData;
class CZelkoraDoc;

// Replacing texts in one area of many entries at once: description, persons, places or folder
// through ReplaceText, or moving entries from one volume serial number to another. The values
// the entries hold are offered to choose from.
class Replacement
{
public:
    enum Area { Directory = 1, Description = 2, Persons = 3, Places = 4, Serial = 5 };

    // The areas in the order they are offered.
    static const std::vector<Area>& areas();
    // "Beschreibung", "Personen", "Orte", "Verzeichnis", "Seriennummer".
    static QString areaName(Area area);
    // The fields of an entry a replacement in the area can change (EntryFields bits): what an
    // undo step of it keeps.
    static uint32_t touchedFields(Area area);
    // The area of a name, compared without regard to case; false when there is none.
    static bool areaFromName(const QString& name, Area* area);

    // The texts to choose from, each list beginning with an empty line, without repeats, line
    // breaks shown as backslash-n: the entries' values in order of first appearance (the same
    // for both lists), or for serial numbers the entries' serials ("%u  (Laufwerk: root)") as
    // old and the mounted drives' serials as new values, both sorted as texts.
    struct Values
    {
        QStringList oldValues;
        QStringList newValues;
    };
    static Values values(CZelkoraDoc& doc, const std::vector<CListData*>& entries, Area area);

    // Replaces in every entry; returns how many entries changed, and marks the document
    // modified when any did. A serial move that serialProblem refuses changes nothing.
    static int replace(CZelkoraDoc& doc, const std::vector<CListData*>& entries, Area area, const QString& oldText,
                       const QString& newText);

    // The decimal number a text begins with (blanks before it skipped) as an unsigned 32-bit
    // value; 0 when the text does not begin with a number.
    static uint32_t leadingNumber(const QString& text);
    // Why a serial move cannot be done, in German, or "" when it can: the new text must begin
    // with a number, and neither number may exceed the unsigned 32-bit range.
    static QString serialProblem(const QString& oldText, const QString& newText);
    // The line the question adds for a serial move: the numbers that will be compared and stored.
    static QString serialNote(const QString& oldText, const QString& newText);
};

} // namespace zelkora
