#pragma once

#include <QString>
#include <array>

namespace zelkora {

class SettingsStore;

// Everything the search dialog asks, as the user typed it; kept in the settings so that the
// dialog reopens with the last search.
struct SearchCriteria
{
    // Page "Allgemein".
    QString description;
    QString sceneDescription;
    QString persons;
    QString places;
    bool textAnd = true;
    QString dateFrom; // dd.mm.yyyy
    QString dateTo;
    std::array<bool, 4> origins{true, true, true, true};
    // Page "Weitere Suchfelder".
    QString fileName;
    QString folder;
    QString type;
    bool furtherTextAnd = true;
    // The dialog.
    bool pagesAnd = true;
    bool invert = false;

    // "Ini_Suchen", "Ini_Suchen1", "Ini_Suchen2".
    void load(const SettingsStore& settings);
    void save(SettingsStore& settings) const;
};

} // namespace zelkora
