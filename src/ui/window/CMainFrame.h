#pragma once

#include "app/RecentProjects.h"
#include "window/Broadcaster.h"

#include <QMainWindow>
#include <memory>
#include <vector>

class QLabel;
class QMenu;
class QTimer;

namespace zelkora {

class BroadcastReceiver;
class CZelkoraDoc;
class CZelkoraView;
class SettingsStore;

// The main window: the catalogue list in the centre, the project commands, the status bar,
// and the broadcast that tells every pane what the list is doing.
class CMainFrame : public QMainWindow, public Broadcaster
{
    Q_OBJECT
public:
    explicit CMainFrame(SettingsStore& settings, QWidget* parent = nullptr);
    ~CMainFrame() override;

    CZelkoraDoc& document() { return *m_doc; }
    CZelkoraView* view() const { return m_view; }

    // Calls the receivers synchronously, in the fixed order of the panes, then the list.
    void broadcast(Msg msg, CListData* entry = nullptr, void* extra = nullptr) override;

    // "Neu", "Öffnen", "Speichern", "Speichern unter"; false when nothing happened.
    bool newProject();
    bool openProject(const QString& path);
    bool saveProject();
    bool saveProjectAs();
    // Asks whether to save a modified project; false when the user cancels.
    bool saveModified();
    void showAbout();
    // Keeps the title (with " (*)" while modified) and the commands up to date; runs on idle.
    void idleUpdate();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool saveTo(const QString& path);
    void buildMenus();
    void rebuildRecentMenu();
    void afterProjectChanged();

    SettingsStore& m_settings;
    std::unique_ptr<CZelkoraDoc> m_doc;
    CZelkoraView* m_view = nullptr;
    // In broadcast order: properties, VLC player, media player, text, thumbnails (the panes
    // come with their own features), then the list.
    std::vector<BroadcastReceiver*> m_receivers;
    RecentProjects m_recent;
    QMenu* m_recentMenu = nullptr;
    QTimer* m_idle = nullptr;
};

} // namespace zelkora
