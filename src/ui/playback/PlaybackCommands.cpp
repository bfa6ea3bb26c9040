/*
 * Registers two commands for the VLC player that rebuild its engines after a change of the file
 * name display, and places them in the "VLC Player" panel.
 */
#include "PlaybackCommands.h"

#include "CDlgOptionenDateiname.h"
#include "app/SettingsStore.h"
#include "playback/VlcRuntime.h"
#include "widgets/CommandIds.h"
#include "widgets/CommandTable.h"
#include "widgets/Prompt.h"
#include "widgets/RibbonPlaces.h"
#include "widgets/CommandArea.h"

namespace zelkora {

// The lambdas hold references to the settings and to vlc, so both must outlive the command table.
void PlaybackCommands::add(const CommandArea& area, VlcRuntime& vlc)
{
    SettingsStore& settings = area.settings;
    QWidget* window = area.window;
    const QString ini = QString::fromLatin1(SettingsStore::kIni);
    const auto loaded = [&vlc] { return vlc.isLoaded(); };
    area.commands.add(cmd::ShowFileName, QString(), [&settings, &vlc, ini] {
        // A missing value counts as 0, so the first use stores 1 and the next 0 again. It is
        // stored before rebuild(), so that the new engines can take it up.
        settings.writeInt(ini, QStringLiteral("ShowDateiname"), 1 - settings.readInt(ini, QStringLiteral("ShowDateiname"), 0));
        vlc.rebuild();
    }, loaded, [&settings, ini] { return settings.readInt(ini, QStringLiteral("ShowDateiname"), 0) == 1; });
    area.commands.add(cmd::FileNameOptions, QStringLiteral("preferences-desktop-font"), [&settings, &vlc, window] {
        CDlgOptionenDateiname dlg(settings, window);
        if (Prompt::exec(dlg) == QDialog::Accepted)
            vlc.rebuild();
    }, loaded);
    area.places.put(QStringLiteral("VLC Player"), 10, cmd::ShowFileName, RibbonPlaces::Kind::CheckBox);
    area.places.put(QStringLiteral("VLC Player"), 20, cmd::FileNameOptions, RibbonPlaces::Kind::Small);
}

} // namespace zelkora
