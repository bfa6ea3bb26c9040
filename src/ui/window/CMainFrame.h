#pragma once

#include "app/RecentProjects.h"
#include "extras/CFileTypenDataArray.h"
#include "model/Broadcaster.h"
#include "persistence/RecoveryStore.h"

#include <QHash>
#include <QMainWindow>
#include <memory>
#include <vector>

class QDockWidget;
class QLabel;
class QMenu;
class QTimer;

namespace zelkora {

class BroadcastReceiver;
class CZelkoraDoc;
class CTextPane;
class CZelkoraView;
class CommandTable;
struct CommandArea;
class FileTypeCommands;
class JobRunner;
class ProjectSafety;
class RecoveryKeeper;
class UndoHistory;
class RibbonBar;
class RibbonPanel;
class RibbonPlaces;
class ScreenSaverInhibitor;
class SettingsStore;
class VlcRuntime;

// The main window: the ribbon with every command, the catalogue list in the centre, the docking
// panes around it, the status bar, and the broadcast that tells every pane what happens.
class CMainFrame : public QMainWindow, public Broadcaster
{
    Q_OBJECT
public:
    enum StatusPane { PathPane = 120, RowsPane = 121, MarkedPane = 802, MissingPane = 803 };

    explicit CMainFrame(SettingsStore& settings, QWidget* parent = nullptr);
    ~CMainFrame() override;

    CZelkoraDoc& document() { return *m_doc; }
    CZelkoraView* view() const { return m_view; }
    CommandTable* commands() const { return m_commands; }
    RibbonBar* ribbon() const { return m_ribbon; }
    QDockWidget* pane(int id) const { return m_panes.value(id); }
    CTextPane* textPane() const;
    QString statusPaneText(int id) const;
    const CFileTypenDataArray& fileTypes() const { return m_fileTypes; }
    VlcRuntime& vlc() { return *m_vlc; }
    JobRunner& jobs() { return *m_jobs; }
    // Commands that an area put into a ribbon panel that does not exist; empty when all is well.
    QStringList misplacedCommands() const { return m_misplacedCommands; }

    // Calls the panes in the broadcast order of the pane table (those that take part), then the
    // list, synchronously.
    void broadcast(Msg msg, CListData* entry = nullptr, void* extra = nullptr) override;
    void addReceiver(BroadcastReceiver* receiver) override;
    void removeReceiver(BroadcastReceiver* receiver) override;
    // Gives a pane's content its place in the broadcast order.
    void setPaneReceiver(int paneId, BroadcastReceiver* receiver);

    bool newProject();
    bool openProject(const QString& path);
    bool saveProject();
    bool saveProjectAs();
    // Asks whether to save a modified project; false when the user cancels.
    bool saveModified();
    // At start: offers the recovery copies that ended programs left; true when one was
    // restored (it is then the open, modified project, with its original's path).
    bool offerRecovery();
    // asCopy: as a project of its own, without a path, leaving the original untouched.
    bool restoreRecovery(const RecoveryStore::Copy& copy, bool asCopy = false);
    RecoveryKeeper& recovery() { return *m_recovery; }
    UndoHistory& history() { return *m_history; }
    void showAbout();
    void saveView(int slot);
    void loadView(int slot);
    void setVisualStyle(int id);
    int visualStyle() const { return m_visualStyle; }
    // Title with " (*)" while modified, command states, status counters, at once.
    void updateStates();
    // The same once the current turn of the event loop is done; called for every change that
    // can alter a state (selection, rows, document, clipboard, commands, panes).
    void requestUpdate();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createCommands(RibbonPlaces& places);
    void createRibbon(RibbonPlaces& places);
    void createStatusBar();
    void createPanes();
    void sizeFirstLayout();
    void readSettings();
    void writeSettings();
    void restoreLayout(const QString& section);
    void storeLayout(const QString& section);
    void rebuildRecentMenu();
    void afterProjectChanged();
    bool saveTo(const QString& path);
    void togglePane(int id);

    SettingsStore& m_settings;
    std::unique_ptr<CZelkoraDoc> m_doc;
    CZelkoraView* m_view = nullptr;
    CommandTable* m_commands = nullptr;
    RibbonBar* m_ribbon = nullptr;
    QHash<int, QDockWidget*> m_panes;
    QHash<int, BroadcastReceiver*> m_paneReceivers;
    QList<BroadcastReceiver*> m_windowReceivers;
    QHash<int, QLabel*> m_statusPanes;
    RecentProjects m_recent;
    QMenu* m_recentMenu = nullptr;
    QMenu* m_styleMenu = nullptr;
    QStringList m_misplacedCommands;
    std::vector<int> m_broadcastOrder;
    bool m_updatePending = false;
    ScreenSaverInhibitor* m_screenSaver = nullptr;
    CFileTypenDataArray m_fileTypes;
    std::unique_ptr<VlcRuntime> m_vlc;
    // After libvlc and the document: it goes first, and no job outlives what it uses.
    std::unique_ptr<JobRunner> m_jobs;
    std::unique_ptr<ProjectSafety> m_safety;
    RecoveryKeeper* m_recovery;
    UndoHistory* m_history;
    // What the areas of the program get of the window (their commands keep it).
    std::unique_ptr<CommandArea> m_area;
    std::unique_ptr<FileTypeCommands> m_fileTypeCommands;

    bool m_testExistenceOnOpen = true;
    bool m_noScreensaver = false;
    int m_visualStyle = 215;
};

} // namespace zelkora
