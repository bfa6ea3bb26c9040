#pragma once

#include "widgets/CommandArea.h"

#include <QStringList>

namespace zelkora {

class CFileTypenDataArray;
class RibbonPanel;

// The category "Dateitypen": a check box per file type of the table (which types a drop
// takes), "Alle", "Keine" and "Verwaltung", which edits the table and rebuilds the panel.
class FileTypeCommands
{
public:
    FileTypeCommands(const CommandArea& area, CFileTypenDataArray& types);
    void add();
    // The panel the check boxes live in, once the ribbon is built.
    void setPanel(RibbonPanel* panel);
    // After a drop that walked past files of types not ticked: offers to tick them.
    void offerToTick(const QStringList& types);

private:
    void addTypeCommands();
    void fillPanel();
    void edit();
    void replaceTable(const CFileTypenDataArray& edited);

    CommandArea m_area;
    CFileTypenDataArray& m_types;
    RibbonPanel* m_panel = nullptr;
};

} // namespace zelkora
