#pragma once

namespace zelkora {

struct CommandArea;

// Metadaten › Begleitdateien: "Als NFO-Dateien exportieren" writes the marked rows' texts as
// NFO files beside their videos (a folder is asked for those that cannot go there; existing
// files are overwritten only when the user says so), "Texte aus NFO-Dateien übernehmen" reads
// them back (only into empty fields unless the user says otherwise; one undo step), and "Als
// XMP-Dateien exportieren" writes XMP sidecars for photo and video managers.
class SidecarCommands
{
public:
    static void add(const CommandArea& area);
};

} // namespace zelkora
