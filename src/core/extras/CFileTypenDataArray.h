#pragma once

#include "CFileTypenData.h"

#include <vector>

namespace zelkora {

class SettingsStore;

// The file types the user may add to a project, in menu order.
class CFileTypenDataArray : public std::vector<CFileTypenData>
{
public:
    static constexpr int kFirstCommand = 5000;
    static constexpr int kLastCommand = 5099;

    static CFileTypenDataArray defaults();

    // From section "Ini_Filetypen"; the default table when it holds no rows.
    void load(const SettingsStore& settings);
    void save(SettingsStore& settings) const;

    // Whether a file with this extension may be added: leading dots are ignored, case does not
    // matter, and only ticked rows count. Rows that are not active count neither: they have no
    // menu item, so the user could not untick them.
    bool isAcceptedType(const QString& extension) const;

    // Gives every active non-separator row the next command number from 5000 on (0 to the
    // others); returns the rows that get a menu item.
    void assignCommandIds();
    // "Alle auswählen" / "Nichts auswählen": the rows that have a menu item.
    void selectAllInMenu(bool selected);
    // Toggles the first row with this command number; false when none has it.
    bool toggleCommand(int commandId);
    // Appends every default row whose text is missing (ignoring case); true when any was.
    bool appendMissingDefaults();
    // Ticks the row that takes this extension, or appends one for it (menu text and extension
    // the upper-case extension). Answers whether anything changed.
    bool tick(const QString& extension);

    // The table editor's row moves: every selected row (ascending indexes) one place up or
    // down; the first (last) row does not move. Returns where the selected rows are now.
    std::vector<int> moveUp(const std::vector<int>& selected);
    std::vector<int> moveDown(const std::vector<int>& selected);
    void removeRows(const std::vector<int>& selected);
    // "Neu": an active, ticked, empty row at the end.
    void appendNewRow();
};

} // namespace zelkora
