/*
 * Copies the search dialog's fields from and to three groups of the settings. Loading and saving
 * name the keys separately, so a name changed in one must be changed in the other, or the value no
 * longer comes back. Text goes through as typed; parsing happens in SearchMatcher.
 */
#include "SearchCriteria.h"

#include "app/SettingsStore.h"

namespace zelkora {

namespace {

const QString kDialog = QStringLiteral("Ini_Suchen");
const QString kGeneral = QStringLiteral("Ini_Suchen1");
const QString kFurther = QStringLiteral("Ini_Suchen2");
// The position is the origin number that indexes SearchCriteria::origins, so the order must stay:
// index 2 is "Internet".
const char* const kOriginKeys[4] = {"Unbekannt", "EigenerFilm", "Internet", "Gekauft"};

} // namespace

void SearchCriteria::load(const SettingsStore& s)
{
    description = s.readString(kGeneral, QStringLiteral("Beschreibung"));
    persons = s.readString(kGeneral, QStringLiteral("Personen"));
    places = s.readString(kGeneral, QStringLiteral("Orte"));
    sceneDescription = s.readString(kGeneral, QStringLiteral("SzenenBeschreibung"));
    // The last argument agrees with the member's initial value, here true; any stored number other
    // than 0 counts as true.
    textAnd = s.readInt(kGeneral, QStringLiteral("UndOder"), 1) != 0;
    dateFrom = s.readString(kGeneral, QStringLiteral("DatumVon"));
    dateTo = s.readString(kGeneral, QStringLiteral("DatumBis"));
    for (int i = 0; i < 4; ++i)
        origins[size_t(i)] = s.readInt(kGeneral, QString::fromLatin1(kOriginKeys[i]), 1) != 0;
    fileName = s.readString(kFurther, QStringLiteral("Dateiname"));
    folder = s.readString(kFurther, QStringLiteral("Verz"));
    type = s.readString(kFurther, QStringLiteral("Typ"));
    // The same key as for the general page, kept apart by the group.
    furtherTextAnd = s.readInt(kFurther, QStringLiteral("UndOder"), 1) != 0;
    invert = s.readInt(kDialog, QStringLiteral("CheckUmdrehen"), 0) != 0;
    pagesAnd = s.readInt(kDialog, QStringLiteral("UndSeiten"), 1) != 0;
}

// Writes every field, empty ones too, so that a cleared field replaces the text of the search
// before.
void SearchCriteria::save(SettingsStore& s) const
{
    s.writeString(kGeneral, QStringLiteral("Beschreibung"), description);
    s.writeString(kGeneral, QStringLiteral("Personen"), persons);
    s.writeString(kGeneral, QStringLiteral("Orte"), places);
    s.writeString(kGeneral, QStringLiteral("SzenenBeschreibung"), sceneDescription);
    s.writeInt(kGeneral, QStringLiteral("UndOder"), textAnd ? 1 : 0);
    s.writeString(kGeneral, QStringLiteral("DatumVon"), dateFrom);
    s.writeString(kGeneral, QStringLiteral("DatumBis"), dateTo);
    for (int i = 0; i < 4; ++i)
        s.writeInt(kGeneral, QString::fromLatin1(kOriginKeys[i]), origins[size_t(i)] ? 1 : 0);
    s.writeString(kFurther, QStringLiteral("Dateiname"), fileName);
    s.writeString(kFurther, QStringLiteral("Verz"), folder);
    s.writeString(kFurther, QStringLiteral("Typ"), type);
    s.writeInt(kFurther, QStringLiteral("UndOder"), furtherTextAnd ? 1 : 0);
    s.writeInt(kDialog, QStringLiteral("CheckUmdrehen"), invert ? 1 : 0);
    s.writeInt(kDialog, QStringLiteral("UndSeiten"), pagesAnd ? 1 : 0);
}

} // namespace zelkora
