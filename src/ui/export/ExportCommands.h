#pragma once

namespace zelkora {

struct CommandArea;

// "Exportieren" and "CSV-Datei": the shown rows with the columns in their display order into a
// text file for spreadsheets.
class ExportCommands
{
public:
    static void add(const CommandArea& area);
};

} // namespace zelkora
