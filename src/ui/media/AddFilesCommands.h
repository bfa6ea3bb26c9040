#pragma once

#include "widgets/CatalogList.h"
#include "widgets/CommandArea.h"

#include <QStringList>

namespace zelkora {

class FileTypeCommands;

// "Dateien hinzufügen …" and "Ordner hinzufügen …": the system's file dialog picks files or a
// folder, which then go exactly the way a drop goes (file types, DVD folders, files already in
// the catalogue, the analysis and its report, the offer to tick types that were walked past).
class AddFilesCommands
{
public:
    AddFilesCommands(const CommandArea& area, FileTypeCommands& types);
    void add();
    // The hint an empty list shows.
    static QString emptyListHint();
    // These paths into the list, then what follows a drop.
    void addPaths(const QStringList& paths);
    // What follows adding files, a drop included: the properties of exactly the added entries
    // are read, problems shown, and unticked types offered.
    void added(const CatalogList::Added& added);

private:
    void pick(bool folder);

    CommandArea m_area;
    FileTypeCommands& m_types;
};

} // namespace zelkora
