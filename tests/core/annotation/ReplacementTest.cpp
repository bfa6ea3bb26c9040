#include "annotation/ReplaceText.h"
#include "annotation/Replacement.h"
#include "model/CZelkoraDoc.h"

#include <gtest/gtest.h>

using namespace zelkora;

TEST(ReplaceText, Cases)
{
    struct Case
    {
        const char* value;
        const char* oldText;
        const char* newText;
        const char* result;
    };
    const Case cases[] = {
        {"Berlin", "berlin", "Hamburg", "Hamburg"},                                   // the whole value
        {"Urlaub in BERLIN und berlin", "berlin", "Hamburg", "Urlaub in Hamburg und Hamburg"},
        {"banana", "a", "aa", "baanaanaa"},                                           // inserted text is not searched
        {"aaa", "aa", "b", "ba"},                                                     // no overlapping
        {"", "", "X", "X"},                                                           // empty old text fills empty fields
        {"Dover", "", "X", "Dover"},                                                  // ... and nothing else
        {"Anna\r\nOtto", "Anna\\nOtto", "Anna", "Anna"},                              // backslash-n is a line break
        {"Anna", "anna", "Anna", "Anna"},
        {"Straße straße", "STRASSE", "Weg", "Straße straße"},                          // ß is one character
        {"Fuß und Straße", "straße", "Weg", "Fuß und Weg"},                           // positions kept after ß
        {"Ärger", "ä", "Ae", "Aerger"},
        {"Calais", "x", "y", "Calais"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReplaceText::apply(QString::fromUtf8(c.value), QString::fromUtf8(c.oldText),
                                     QString::fromUtf8(c.newText)),
                  QString::fromUtf8(c.result))
            << c.value << " / " << c.oldText << " / " << c.newText;
    }
    EXPECT_EQ(ReplaceText::escapeLineBreaks(QStringLiteral("A\r\nB\nC")), QStringLiteral("A\\nB\\nC"));
}

namespace {

struct Rows
{
    CZelkoraDoc doc;
    std::vector<CListData*> entries;

    explicit Rows(std::vector<CDriveInfo> drives = {})
    {
        doc.setDriveSource([drives] { return drives; });
    }
    CListData* add(const QString& description, uint32_t serial = 0, const QString& persons = {})
    {
        auto e = std::make_unique<CListData>();
        e->fileName = QStringLiteral("f%1.mp4").arg(entries.size());
        e->directory = QStringLiteral("/media/alt/Filme/");
        e->description = description;
        e->persons = persons;
        e->volumeSerial = serial;
        entries.push_back(doc.adoptEntry(std::move(e)));
        return entries.back();
    }
};

} // namespace

TEST(Replacement, TextAreas)
{
    Rows rows;
    rows.add(QStringLiteral("Berlin"), 0, QStringLiteral("Anna\r\nOtto"));
    rows.add(QStringLiteral("Urlaub in BERLIN und berlin"), 0, QStringLiteral("Anna"));
    rows.add(QStringLiteral("  Berlin \r\n"));
    rows.add(QString());

    // What the boxes offer: an empty line first, trimmed values once each, line breaks shown.
    const Replacement::Values described = Replacement::values(rows.doc, rows.entries, Replacement::Description);
    EXPECT_EQ(described.oldValues, (QStringList{"", "Berlin", "Urlaub in BERLIN und berlin"}));
    EXPECT_EQ(described.newValues, described.oldValues);
    EXPECT_EQ(Replacement::values(rows.doc, rows.entries, Replacement::Persons).oldValues,
              (QStringList{"", "Anna\\nOtto", "Anna"}));

    EXPECT_EQ(Replacement::replace(rows.doc, rows.entries, Replacement::Description, "berlin", "Hamburg"), 3);
    EXPECT_EQ(rows.entries[1]->description, QStringLiteral("Urlaub in Hamburg und Hamburg"));
    EXPECT_TRUE(rows.doc.isModified());

    // Nothing that differs from what was there counts, and the modified flag stays as it was.
    rows.doc.setModifiedFlag(false);
    EXPECT_EQ(Replacement::replace(rows.doc, rows.entries, Replacement::Persons, "anna", "Anna"), 0);
    EXPECT_FALSE(rows.doc.isModified());
    EXPECT_EQ(Replacement::replace(rows.doc, rows.entries, Replacement::Persons, "Anna\\nOtto", "Anna"), 1);
    EXPECT_EQ(rows.entries[0]->persons, QStringLiteral("Anna"));
    EXPECT_EQ(Replacement::replace(rows.doc, rows.entries, Replacement::Description, "", "X"), 1);
    EXPECT_EQ(rows.entries[3]->description, QStringLiteral("X"));

    EXPECT_EQ(Replacement::replace(rows.doc, rows.entries, Replacement::Directory, "/alt/", "/neu/"), 4);
    EXPECT_EQ(rows.entries[0]->directory, QStringLiteral("/media/neu/Filme/"));
}

TEST(Replacement, SerialNumbers)
{
    Rows rows({{QStringLiteral("/media/neu/"), 2147483648u}, {QStringLiteral("/media/usb/"), 1234}});
    rows.add(QStringLiteral("a"), 4294967295u);
    rows.add(QStringLiteral("b"), 234);
    rows.add(QStringLiteral("c"), 0);
    rows.add(QStringLiteral("d"), 4294967295u);

    // Sorted as texts: 234 after 1234; a serial no drive holds says so.
    const Replacement::Values v = Replacement::values(rows.doc, rows.entries, Replacement::Serial);
    EXPECT_EQ(v.oldValues, (QStringList{"", "234  (Laufwerk: nicht vorhanden)", "4294967295  (Laufwerk: nicht vorhanden)"}));
    EXPECT_EQ(v.newValues, (QStringList{"", "1234  (Laufwerk: /media/usb/)", "2147483648  (Laufwerk: /media/neu/)"}));

    EXPECT_EQ(Replacement::leadingNumber(QStringLiteral("  4294967295  (Laufwerk: x)")), 4294967295u);
    EXPECT_EQ(Replacement::leadingNumber(QStringLiteral("Laufwerk 12")), 0u);

    EXPECT_EQ(Replacement::replace(rows.doc, rows.entries, Replacement::Serial, v.oldValues[2], v.newValues[2]), 2);
    EXPECT_EQ(rows.entries[0]->volumeSerial, 2147483648u);
    EXPECT_EQ(rows.entries[1]->volumeSerial, 234u);
    EXPECT_EQ(rows.entries[3]->volumeSerial, 2147483648u);
    // An empty old text moves the entries of unknown volume; a new text of 0 forgets the volume.
    EXPECT_EQ(Replacement::replace(rows.doc, rows.entries, Replacement::Serial, "", "1234"), 1);
    EXPECT_EQ(rows.entries[2]->volumeSerial, 1234u);
    EXPECT_EQ(Replacement::replace(rows.doc, rows.entries, Replacement::Serial, "2147483648", "0"), 2);
    EXPECT_EQ(rows.entries[0]->volumeSerial, 0u);

    // A new serial without digits, with other characters right after them, or a number beyond
    // 32 bits, is refused and changes nothing; the leading digits of what the boxes offer
    // (blanks before them, the drive after them) are what is stored, and the question says so.
    const struct
    {
        const char* oldText;
        const char* newText;
        bool refused;
    } moves[] = {
        {"234", "abc", true},        {"234", "", true},           {"234", "-5", true},
        {"234", "4294967296", true}, {"99999999999999999999", "1", true},
        {"234", "12x", true},        {"234", "1e3", true},        {"234", "0004294967295", false},
        {"234", "  12", false},      {"234", "12  (Laufwerk: /media/usb/)", false},
        {"234", " 12x", true},       {"234", "  12  (Laufwerk: /media/usb/)", false},
    };
    for (const auto& m : moves)
        EXPECT_EQ(!Replacement::serialProblem(m.oldText, m.newText).isEmpty(), m.refused) << m.oldText << " " << m.newText;
    EXPECT_EQ(Replacement::serialProblem("234", "abc"),
              QStringLiteral("Die neue Seriennummer „abc“ beginnt nicht mit einer Zahl."));
    EXPECT_EQ(Replacement::replace(rows.doc, rows.entries, Replacement::Serial, "234", "4294967296"), 0);
    EXPECT_EQ(Replacement::replace(rows.doc, rows.entries, Replacement::Serial, "234", ""), 0);
    EXPECT_EQ(rows.entries[1]->volumeSerial, 234u);
    EXPECT_EQ(Replacement::serialProblem("234", "1e3"), QStringLiteral("Die neue Seriennummer „1e3“ ist keine Zahl."));
    EXPECT_EQ(Replacement::replace(rows.doc, rows.entries, Replacement::Serial, "234", "1e3"), 0);
    EXPECT_EQ(Replacement::serialNote("234", " 12  (Laufwerk: /media/usb/)"),
              QStringLiteral("Einträge mit der Seriennummer 234 erhalten die Seriennummer 12."));
    EXPECT_EQ(Replacement::replace(rows.doc, rows.entries, Replacement::Serial, "234", "12  (Laufwerk: /media/usb/)"), 1);
    EXPECT_EQ(rows.entries[1]->volumeSerial, 12u);
    // Blanks before the digits of a serial typed by hand are no part of it.
    EXPECT_EQ(Replacement::replace(rows.doc, rows.entries, Replacement::Serial, "  12", "   77"), 1);
    EXPECT_EQ(rows.entries[1]->volumeSerial, 77u);

    Replacement::Area area;
    EXPECT_TRUE(Replacement::areaFromName(QStringLiteral("seriennummer"), &area));
    EXPECT_EQ(area, Replacement::Serial);
    EXPECT_FALSE(Replacement::areaFromName(QStringLiteral("datum"), &area));
}
