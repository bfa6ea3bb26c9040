#pragma once

#include "extras/CFileTypenDataArray.h"
#include "model/Broadcaster.h"
#include "project/ProjectSession.h"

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
class AddFilesCommands;
class FileTypeCommands;
class JobRunner;
class PaneDocks;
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
    QDockWidget* pane(int id) const;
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

    // The open project's life (see ProjectSession), and its steps as the window's own.
    ProjectSession& project() { return *m_project; }
    bool newProject() { return m_project->newProject(); }
    bool openProject(const QString& path) { return m_project->open(path); }
    bool saveProject() { return m_project->save(); }
    bool saveProjectAs() { return m_project->saveAs(); }
    bool saveModified() { return m_project->saveModified(); }
    bool offerRecovery() { return m_project->offerRecovery(); }
    bool restoreRecovery(const RecoveryStore::Copy& copy, bool asCopy = false)
    {
        return m_project->restoreRecovery(copy, asCopy);
    }
    RecoveryKeeper& recovery() { return m_project->recovery(); }
    UndoHistory& history() { return m_project->history(); }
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
    void createCommands();
    void createRibbon();
    void createStatusBar();
    void createPanes();
    void readSettings();
    void writeSettings();
    void restoreLayout(const QString& section);
    void storeLayout(const QString& section);
    void afterProjectChanged();

    SettingsStore& m_settings;
    std::unique_ptr<CZelkoraDoc> m_doc;
    CZelkoraView* m_view = nullptr;
    CommandTable* m_commands = nullptr;
    RibbonBar* m_ribbon = nullptr;
    std::unique_ptr<PaneDocks> m_panes;
    QList<BroadcastReceiver*> m_windowReceivers;
    QHash<int, QLabel*> m_statusPanes;
    QStringList m_misplacedCommands;
    bool m_updatePending = false;
    ScreenSaverInhibitor* m_screenSaver = nullptr;
    CFileTypenDataArray m_fileTypes;
    std::unique_ptr<VlcRuntime> m_vlc;
    // After libvlc and the document: it goes first, and no job outlives what it uses.
    std::unique_ptr<JobRunner> m_jobs;
    // After the document: it reads and writes it until it goes.
    std::unique_ptr<ProjectSession> m_project;
    // Where the areas put their commands, and what they get of the window: both live as long
    // as the commands that keep them.
    std::unique_ptr<RibbonPlaces> m_places;
    std::unique_ptr<CommandArea> m_area;
    std::unique_ptr<FileTypeCommands> m_fileTypeCommands;
    std::unique_ptr<AddFilesCommands> m_addFiles;

    bool m_testExistenceOnOpen = true;
    bool m_noScreensaver = false;
    int m_visualStyle = 215;
};

} // namespace zelkora
