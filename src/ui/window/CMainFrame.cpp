/*
 * Builds the main window and ties its parts together: the document, the catalogue list, the
 * docking panes, the ribbon, the status bar, the background jobs and the stored settings. The
 * constructor creates them in a fixed order, because later steps dereference what earlier ones
 * made. Afterwards changes travel on two paths: broadcast() calls panes, registered windows and
 * the list synchronously, while Qt signals about rows, marks, clipboard and document go through
 * requestUpdate() into one deferred updateStates(). Closing stops the jobs, asks about unsaved
 * changes and stores settings and layout; the destructor then removes the readers of the document
 * before the document itself.
 */
#include "CMainFrame.h"

#include "CAboutDlg.h"
#include "CZelkoraView.h"
#include "CatalogListModel.h"
#include "CatalogTableView.h"
#include "ClipboardCommands.h"
#include "ListCommands.h"
#include "MainRibbon.h"
#include "PaneDocks.h"
#include "PaneTable.h"
#include "ScreenSaverInhibitor.h"
#include "annotation/AnnotationCommands.h"
#include "annotation/CTextPane.h"
#include "app/SettingsStore.h"
#include "app/StringTable.h"
#include "duplicates/DuplicateCommands.h"
#include "export/ExportCommands.h"
#include "export/PrintCommands.h"
#include "geodata/GeodataCommands.h"
#include "media/AddFilesCommands.h"
#include "media/DriveCommands.h"
#include "media/FileTypeCommands.h"
#include "media/RefreshCommands.h"
#include "metadata/MetadataCommands.h"
#include "model/BroadcastReceiver.h"
#include "model/CZelkoraDoc.h"
#include "model/GermanNumbers.h"
#include "playback/PlaybackCommands.h"
#include "playback/VlcRuntime.h"
#include "programs/ProgramCommands.h"
#include "programs/UpdateCommands.h"
#include "project/ProjectCommands.h"
#include "project/RecoveryKeeper.h"
#include "project/UndoCommands.h"
#include "relocate/RelocateCommands.h"
#include "thumbnails/CThumbnailPane.h"
#include "sidecars/SidecarCommands.h"
#include "storyboard/StoryboardCommands.h"
#include "thumbnails/ThumbnailCommands.h"
#include "widgets/AppIcon.h"
#include "widgets/CommandArea.h"
#include "widgets/CommandIds.h"
#include "widgets/CommandTable.h"
#include "widgets/JobRunner.h"
#include "widgets/PlainText.h"
#include "widgets/Prompt.h"
#include "widgets/RibbonBar.h"
#include "widgets/RibbonPanel.h"
#include "widgets/RibbonPlaces.h"
#include "widgets/VisualStyle.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>

namespace zelkora {

namespace {

// Section of this window's own switches; the look and the dock layout are kept under "Workspace"
// instead.
const QString kIni = QString::fromLatin1(SettingsStore::kIni);

} // namespace

// The document comes first, then the job runner and the project session, then the view, which is
// given references or pointers to them. What is created with new and this as parent is deleted by
// Qt; the unique_ptr members belong to the frame.
CMainFrame::CMainFrame(SettingsStore& settings, QWidget* parent)
    : QMainWindow(parent), m_settings(settings), m_doc(std::make_unique<CZelkoraDoc>()),
      m_commands(new CommandTable(this)), m_screenSaver(new ScreenSaverInhibitor(this))
{
    m_jobs = std::make_unique<JobRunner>(this);
    // Queued: a job's end is announced before its undo step is recorded.
    connect(m_jobs.get(), &JobRunner::busyChanged, this, &CMainFrame::updateStates, Qt::QueuedConnection);
    // writableLocation() returns an empty string when the platform offers no such folder; the
    // recovery copies then go below the temporary folder.
    QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (data.isEmpty())
        data = QDir::tempPath() + QStringLiteral("/Zelkora");
    m_project = std::make_unique<ProjectSession>(*m_doc, *this, m_settings, this, data + QStringLiteral("/Wiederherstellung"));
    // A failed recovery copy is reported for 30 seconds in the status bar, without a dialog that
    // would interrupt the work.
    connect(&m_project->recovery(), &RecoveryKeeper::copyFailed, this, [this](const QString& text) {
        statusBar()->showMessage(text, 30000);
    });
    connect(m_project.get(), &ProjectSession::projectChanged, this, &CMainFrame::afterProjectChanged);
    connect(m_project.get(), &ProjectSession::saved, this, &CMainFrame::updateStates);
    setObjectName(QStringLiteral("CMainFrame"));
    setWindowIcon(AppIcon::icon());
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowNestedDocks | QMainWindow::AllowTabbedDocks);
    // From here on the document can broadcast through this window; the destructor takes the
    // pointer back before the receivers go.
    m_doc->setBroadcaster(this);
    m_view = new CZelkoraView(*m_doc, *this, m_settings, *m_commands, this);
    setCentralWidget(m_view);
    // The view gets the address of the member, so the file types loaded further down, after
    // readSettings(), reach it without another call.
    m_view->setFileTypes(&m_fileTypes);
    m_view->setJobs(m_jobs.get());
    m_project->setJobs(m_jobs.get());
    // history() goes through m_project, so the session has to exist by now.
    m_view->setHistory(&history());
    // A drop is handled to its end before a project opens or the new rows are refreshed.
    connect(m_view, &CZelkoraView::projectDropped, this, [this](const QString& path) {
        QTimer::singleShot(0, this, [this, path] { openProject(path); });
    });
    connect(m_view, &CZelkoraView::filesAdded, this, [this](const CatalogList::Added& added) {
        // m_addFiles is still null at this point and is set in createCommands(); the lambda does
        // not run before a drop.
        QTimer::singleShot(0, this, [this, added] { m_addFiles->added(added); });
    });

    // Must come before VisualStyle::apply() and before the screen saver is set below, since both
    // use the members filled here.
    readSettings();
    m_fileTypes.load(m_settings);
    m_fileTypes.assignCommandIds();
    VisualStyle::apply(m_visualStyle);
    // libvlc before the commands that depend on it; without it the catalogue works as before.
    m_vlc = std::make_unique<VlcRuntime>(m_settings);
    // The first flag is true on Qt platforms that draw to no real screen, the second where the
    // sound device folder /dev/snd does not exist.
    const QString platform = QGuiApplication::platformName();
    m_vlc->start({platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"),
                  !QFileInfo::exists(QStringLiteral("/dev/snd"))});
    // createCommands() dereferences both: the areas enter their places into m_places, and m_panes
    // adds the switches of the panes.
    m_places = std::make_unique<RibbonPlaces>();
    m_panes = std::make_unique<PaneDocks>(*this);
    createCommands();
    createRibbon();
    // The flag is set by the command OriginalLayout and acted on at the next start. Removing the
    // layout while the program runs would achieve nothing, because closeEvent() writes the current
    // one again.
    if (m_settings.readInt(kIni, QStringLiteral("ClearState"), 0) != 0) {
        // "Originalansicht laden" asked for the first layout: forget the kept one, once.
        m_settings.remove(QStringLiteral("Workspace"), QStringLiteral("State"));
        m_settings.remove(QStringLiteral("Workspace"), QStringLiteral("Geometry"));
        // Without this reset every later start would throw the stored layout away again.
        m_settings.writeInt(kIni, QStringLiteral("ClearState"), 0);
    }
    // The labels must exist before the first updateStates(), which writes into the counters
    // without checking for null.
    createStatusBar();
    createPanes();
    // The first size fits the screen it opens on (a 1366 x 768 laptop included).
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                          : QRect(0, 0, 1280, 800);
    // With 1366 x 768 free pixels this gives 1280 x 738. resize() does not count the window frame,
    // so the 30 pixels stay free for it.
    resize(std::min(1280, screen.width()), std::min(800, screen.height() - 30));
    m_panes->sizeFirstLayout();
    if (m_settings.readString(QStringLiteral("Workspace"), QStringLiteral("State")).isEmpty()) {
        // Dock sizes are settled once the window is laid out: the first layout again then.
        QTimer::singleShot(0, this, [this] { m_panes->sizeFirstLayout(); });
    }
    // restoreState() finds the docks by their object names, so the panes have to be created first.
    // A stored geometry also replaces the size set above.
    restoreLayout(QStringLiteral("Workspace"));
    m_screenSaver->setActive(m_noScreensaver);

    // Command states, counters and the title follow what changes them; nothing polls.
    const auto later = [this] { requestUpdate(); };
    // These connections are made after the setup, so building the window does not queue updates
    // through them; the direct updateStates() at the end sets the first state.
    connect(m_commands, &CommandTable::commandRan, this, later);
    connect(m_doc.get(), &CZelkoraDoc::modifiedChanged, this, later);
    connect(m_doc.get(), &CZelkoraDoc::titleChanged, this, later);
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, later);
    CatalogListModel* model = m_view->model();
    connect(model, &QAbstractItemModel::modelReset, this, later);
    connect(model, &QAbstractItemModel::rowsInserted, this, later);
    connect(model, &QAbstractItemModel::rowsRemoved, this, later);
    connect(model, &QAbstractItemModel::layoutChanged, this, later);
    connect(model, &QAbstractItemModel::dataChanged, this, later);
    // setModel() in the view's constructor created this selection model. Giving the list another
    // model would replace it and cut this connection.
    connect(m_view->list()->selectionModel(), &QItemSelectionModel::selectionChanged, this, later);
    for (QDockWidget* dock : m_panes->docks())
        connect(dock, &QDockWidget::visibilityChanged, this, later);
    m_view->initialUpdate();
    updateStates();
}

// The body removes the users of the document in turn; the remaining members then go in reverse
// order of declaration, so the project session still dies before the document it refers to.
CMainFrame::~CMainFrame()
{
    // Running work ends first (it may use libvlc, the document and the panes).
    m_jobs.reset();
    // Windows of their own (the map) leave the broadcast while this window is still whole: as
    // children they would go only after its members.
    qDeleteAll(findChildren<QDialog*>(Qt::FindDirectChildrenOnly));
    // The list must not send broadcasts to a frame that is half destroyed.
    m_doc->setBroadcaster(nullptr);
    // The list and the panes read the document until they are gone, so they go first; the
    // document is a member and would otherwise die before QWidget deletes the children.
    m_panes->destroy();
    // Deleting the view takes it out of the window's list of children, so Qt does not delete it a
    // second time. Its destructor still writes the column order to the settings.
    delete m_view;
    m_view = nullptr;
}

// Only fills the members; the constructor applies them. Without stored values the existence test
// is on and the screen saver is left alone.
void CMainFrame::readSettings()
{
    m_testExistenceOnOpen = m_settings.readInt(kIni, QString::fromLatin1(SettingsStore::kTestAufExistenz), 1) != 0;
    m_noScreensaver = m_settings.readInt(kIni, QStringLiteral("NoScreensaver"), 0) != 0;
    m_visualStyle = m_settings.readInt(QStringLiteral("Workspace"), QStringLiteral("ApplicationLook"), VisualStyle::kDefault);
}

// Called on closing. The existence test and the look were already stored when they were changed,
// but the screen saver option is written by this class nowhere else.
void CMainFrame::writeSettings()
{
    m_settings.writeInt(kIni, QString::fromLatin1(SettingsStore::kTestAufExistenz), m_testExistenceOnOpen);
    m_settings.writeInt(kIni, QStringLiteral("NoScreensaver"), m_noScreensaver);
    m_settings.writeInt(QStringLiteral("Workspace"), QStringLiteral("ApplicationLook"), m_visualStyle);
    m_fileTypes.save(m_settings);
}

// Fills the command table and the places in the ribbon, so it must run before createRibbon(). The
// fourth and fifth arguments of add() are predicates: whether the command is enabled, and whether
// it shows a tick.
void CMainFrame::createCommands()
{
    CommandTable& c = *m_commands;
    RibbonPlaces& places = *m_places;
    using K = RibbonPlaces::Kind;
    const auto always = [] { return true; };

    // The areas of the program bring their own commands and places.
    m_area = std::make_unique<CommandArea>(
        CommandArea{c, places, this, *m_doc, *m_view, *this, m_settings, *m_jobs, history()});
    // The bundle holds references to the document, the view, the jobs and the history, which is
    // why those are created before the commands.
    const CommandArea& area = *m_area;
    ProjectCommands::add(area, *m_project);
    UndoCommands::add(area);
    ClipboardCommands::add(area);
    // Kept as a member because AddFilesCommands refers to it and createRibbon() later hands it the
    // panel for the file types.
    m_fileTypeCommands = std::make_unique<FileTypeCommands>(area, m_fileTypes);
    m_fileTypeCommands->add();
    m_addFiles = std::make_unique<AddFilesCommands>(area, *m_fileTypeCommands);
    m_addFiles->add();
    RefreshCommands::add(area);
    DriveCommands::add(area);
    RelocateCommands::add(area);
    DuplicateCommands::add(area);
    ListCommands::add(area, *m_view);
    ExportCommands::add(area);
    MetadataCommands::add(area);
    AnnotationCommands::add(area);
    GeodataCommands::add(area);
    ProgramCommands::add(area);
    PrintCommands::add(area);
    UpdateCommands::add(area);
    // The pane is looked up when the size changes, not now: the panes are created after the
    // commands.
    ThumbnailCommands::add(area, *m_vlc, [this](QSize size) {
        if (QDockWidget* dock = pane(cmd::ThumbnailPane)) {
            if (auto* pane = qobject_cast<CThumbnailPane*>(dock->widget()))
                pane->applySize(size);
        }
    });

    StoryboardCommands::add(area);
    SidecarCommands::add(area);
    PlaybackCommands::add(area, *m_vlc);

    // The window's layout and options that the main window keeps.
    c.add(cmd::AppExit, QStringLiteral("application-exit"), [this] { close(); });
    c.add(cmd::AppAbout, QStringLiteral("help-about"), [this] { showAbout(); });

    c.add(cmd::ViewStatusBar, QString(), [this] { statusBar()->setVisible(!statusBar()->isVisible()); },
          always, [this] { return statusBar()->isVisible(); });
    c.add(cmd::SaveView1, QStringLiteral("document-save"), [this] { saveView(1); });
    c.add(cmd::SaveView2, QStringLiteral("document-save"), [this] { saveView(2); });
    c.add(cmd::LoadView1, QStringLiteral("view-restore"), [this] { loadView(1); });
    c.add(cmd::LoadView2, QStringLiteral("view-restore"), [this] { loadView(2); });
    // Sets a flag for the next start and tells the user so; the layout on the screen stays as it
    // is.
    c.add(cmd::OriginalLayout, QStringLiteral("edit-undo"), [this] {
        m_settings.writeInt(kIni, QStringLiteral("ClearState"), 1);
        Prompt::inform(this, QMessageBox::Information, StringTable::description(cmd::OriginalLayout));
    });
    const QString view = QStringLiteral("Ansicht");
    // The numbers are ranks within the panel. Steps of ten leave room to put another command
    // between two existing ones.
    places.put(view, 10, cmd::ViewStatusBar, K::CheckBox);
    places.putSeparator(view, 20);
    places.put(view, 30, cmd::SaveView1, K::Small);
    places.put(view, 40, cmd::SaveView2, K::Small);
    places.putSeparator(view, 50);
    places.put(view, 60, cmd::LoadView1, K::Small);
    places.put(view, 70, cmd::LoadView2, K::Small);
    places.put(view, 80, cmd::OriginalLayout, K::Small);

    // Every pane gets its switch, in the panel "Fenster" at the rank its entry names.
    m_panes->addSwitches(c, places);
    // Stored at once, because CZelkoraView::initialUpdate() reads the setting from the store and
    // not this member.
    c.add(cmd::ExistenceTestOnOpening, QString(), [this] {
        m_testExistenceOnOpen = !m_testExistenceOnOpen;
        // The list reads it when the next project opens.
        m_settings.writeInt(kIni, QString::fromLatin1(SettingsStore::kTestAufExistenz), m_testExistenceOnOpen);
    }, always, [this] { return m_testExistenceOnOpen; });
    places.put(QStringLiteral("Beim Öffnen eines Projektes"), 10, cmd::ExistenceTestOnOpening, K::CheckBox);
    c.add(cmd::NoScreensaver, QString(), [this] {
        m_noScreensaver = !m_noScreensaver;
        m_screenSaver->setActive(m_noScreensaver);
    }, always, [this] { return m_noScreensaver; });
    places.put(QStringLiteral("Optionen"), 10, cmd::NoScreensaver, K::CheckBox);

    // An action group is exclusive by default, so exactly one look carries the tick. The ids from
    // kFirst to kLast have to be contiguous, as the loop turns each number between them into a
    // command.
    auto* styles = new QActionGroup(this);
    for (int id = VisualStyle::kFirst; id <= VisualStyle::kLast; ++id) {
        QAction* a = c.addWithText(id, VisualStyle::name(id), QString(), [this, id] { setVisualStyle(id); }, always,
                           [this, id] { return m_visualStyle == id; });
        styles->addAction(a);
    }
}

// Needs the commands and places from createCommands(). Places name their panel by its title as
// text, so a title without a matching panel shows up only here, in m_misplacedCommands and as a
// warning.
void CMainFrame::createRibbon()
{
    MainRibbon ribbon = MainRibbon::build(*this, *m_commands, *m_places);
    m_ribbon = ribbon.bar;
    ProjectCommands::attachRecentMenu(ribbon.recentMenu, *m_project);
    m_misplacedCommands = m_places->misplaced();
    for (const QString& item : std::as_const(m_misplacedCommands))
        qWarning("Befehl ohne Platz im Menüband: %s", qPrintable(item));
    // value() yields a null pointer if no panel has this title.
    m_fileTypeCommands->setPanel(ribbon.panels.value(QStringLiteral("Dateitypen")));
}

void CMainFrame::createStatusBar()
{
    // Creates one field and files it under its id. A stretching field goes to the left, where a
    // temporary message may cover it; the others are permanent widgets, which messages leave
    // visible.
    const auto add = [this](int id, const QString& tooltip, bool stretch) {
        QLabel* label = PlainText::label(this);
        label->setObjectName(QStringLiteral("statusPane%1").arg(id));
        label->setToolTip(tooltip);
        label->setMinimumWidth(stretch ? 200 : 56);
        label->setAlignment(stretch ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        if (stretch)
            statusBar()->addWidget(label, 1);
        else
            statusBar()->addPermanentWidget(label);
        m_statusPanes.insert(id, label);
    };
    add(PathPane, QString(), true);
    add(RowsPane, QStringLiteral("Gesamtanzahl aller Zeilen"), false);
    add(MarkedPane, QStringLiteral("Anzahl der markierten Zeilen"), false);
    add(MissingPane, QStringLiteral("Anzahl der nicht vorhandenen Dateien (rote Zeilen)"), false);
    // A command's help text takes the first field while it shows; the path comes back after,
    // so that the two are never drawn over each other (some looks do not clear the field).
    connect(statusBar(), &QStatusBar::messageChanged, this, [this](const QString& message) {
        if (QLabel* path = m_statusPanes.value(PathPane))
            path->setVisible(message.isEmpty());
    });
}

// Hands the panes borrowed pointers to the document, list, history, libvlc and settings, so all of
// these are created earlier and have to outlive the panes.
void CMainFrame::createPanes()
{
    PaneContext context;
    context.doc = m_doc.get();
    context.broadcaster = this;
    context.list = m_view;
    context.history = &history();
    context.vlc = m_vlc.get();
    context.settings = &m_settings;
    context.showPath = [this](const QString& path) {
        if (QLabel* pane = m_statusPanes.value(PathPane))
            pane->setText(path);
    };
    m_panes->create(context);
    if (QDockWidget* dock = pane(cmd::ThumbnailPane)) {
        if (auto* thumbnails = qobject_cast<CThumbnailPane*>(dock->widget())) {
            // Sets the size for the start; later changes arrive through the callback given to
            // ThumbnailCommands in createCommands().
            thumbnails->applySize(ThumbnailCommands::size(*m_area));
            // Every change of the marks redraws the red frames, also those made without a
            // message to the panes (Strg+D, Strg+T, a drop).
            connect(m_view->list()->selectionModel(), &QItemSelectionModel::selectionChanged, thumbnails,
                    qOverload<>(&QWidget::update));
        }
    }
}

// m_panes is null during the first part of the constructor, so a lookup made that early yields
// null instead of crashing.
QDockWidget* CMainFrame::pane(int id) const { return m_panes ? m_panes->dock(id) : nullptr; }

CTextPane* CMainFrame::textPane() const
{
    QDockWidget* dock = pane(cmd::TextPane);
    return dock ? qobject_cast<CTextPane*>(dock->widget()) : nullptr;
}

void CMainFrame::setPaneReceiver(int paneId, BroadcastReceiver* receiver) { m_panes->setReceiver(paneId, receiver); }

// Receivers are called one after another with the same record by reference, so a receiver can
// leave an answer in it or in what extra points to. The list comes last.
void CMainFrame::broadcast(Msg msg, CListData* entry, void* extra)
{
    BroadcastRecord record{entry, extra};
    if (m_panes)
        m_panes->broadcast(msg, record);
    // A copy: a window may close itself while it is told something.
    const QList<BroadcastReceiver*> windows = m_windowReceivers;
    // If window A closes window B while it is being told something, B is still in the copy but no
    // longer in m_windowReceivers. The second look skips it, so no call goes to a destroyed
    // window.
    for (BroadcastReceiver* r : windows) {
        if (m_windowReceivers.contains(r))
            r->onBroadcast(msg, record);
    }
    m_view->onBroadcast(msg, record);
    // The path field follows the single marked entry. Both messages can come without an entry,
    // which empties the field.
    if (msg == Msg::ZELKORA_LISTE_TO_DLG || msg == Msg::ZELKORA_RESET_DLG) {
        const QString path = entry ? QDir::toNativeSeparators(entry->fullPath()) : QString();
        QLabel* pane = m_statusPanes.value(PathPane);
        if (pane && pane->text().compare(path, Qt::CaseInsensitive) != 0)
            pane->setText(path);
    }
}

// Registering twice has no effect, so a window gets a message once. The pointer is not owned: the
// window has to call removeReceiver() before it is destroyed.
void CMainFrame::addReceiver(BroadcastReceiver* receiver)
{
    if (!m_windowReceivers.contains(receiver))
        m_windowReceivers.append(receiver);
}

void CMainFrame::removeReceiver(BroadcastReceiver* receiver) { m_windowReceivers.removeAll(receiver); }

QString CMainFrame::statusPaneText(int id) const
{
    QLabel* pane = m_statusPanes.value(id);
    return pane ? pane->text() : QString();
}

// Passes on the thread that may still be reading the project and the number of entries expected.
// The call can show the search dialog and then returns only after it was answered.
void CMainFrame::afterProjectChanged()
{
    m_view->initialUpdate(m_project->reading(), m_project->readingCount());
    updateStates();
}

void CMainFrame::showAbout()
{
    CAboutDlg dlg(m_doc->pathName(), m_vlc->library().filePath(), m_vlc->versionText(), this);
    Prompt::exec(dlg);
}

// Qt delivers both states as binary data; Base64 turns them into plain text for the settings.
void CMainFrame::storeLayout(const QString& section)
{
    m_settings.writeString(section, QStringLiteral("State"), QString::fromLatin1(saveState().toBase64()));
    m_settings.writeString(section, QStringLiteral("Geometry"), QString::fromLatin1(saveGeometry().toBase64()));
}

// The geometry goes first, because the dock sizes in the state are fitted into the window's size.
// A section that was never stored changes nothing.
void CMainFrame::restoreLayout(const QString& section)
{
    const QByteArray geometry = QByteArray::fromBase64(m_settings.readString(section, QStringLiteral("Geometry")).toLatin1());
    const QByteArray state = QByteArray::fromBase64(m_settings.readString(section, QStringLiteral("State")).toLatin1());
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
    if (!state.isEmpty())
        restoreState(state);
}

// Slot 1 is stored in the section "Ansicht1", slot 2 in "Ansicht2", apart from the layout that is
// kept on closing.
void CMainFrame::saveView(int slot) { storeLayout(QStringLiteral("Ansicht%1").arg(slot)); }

// Painting rests while size and docks change, so the stages in between are not drawn.
void CMainFrame::loadView(int slot)
{
    setUpdatesEnabled(false);
    restoreLayout(QStringLiteral("Ansicht%1").arg(slot));
    setUpdatesEnabled(true);
    update();
}

// An id outside the known range falls back to the default look, and the corrected value is the one
// that gets stored. Override cursors are stacked, so a return added in between would have to
// restore the cursor too.
void CMainFrame::setVisualStyle(int id)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_visualStyle = (id >= VisualStyle::kFirst && id <= VisualStyle::kLast) ? id : VisualStyle::kDefault;
    VisualStyle::apply(m_visualStyle);
    broadcast(Msg::ZELKORA_CHANGE_VISUAL_STYLE);
    update();
    m_settings.writeInt(QStringLiteral("Workspace"), QStringLiteral("ApplicationLook"), m_visualStyle);
    QApplication::restoreOverrideCursor();
}

void CMainFrame::requestUpdate()
{
    // Many changes in one turn of the event loop (a refresh of 1,000 rows) cost one update.
    if (m_updatePending)
        return;
    m_updatePending = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the update, so that a change made during updateStates() can queue another
        // one.
        m_updatePending = false;
        updateStates();
    });
}

// Counts the missing files by walking through all shown entries, so the cost grows with the rows;
// frequent callers use requestUpdate() instead.
void CMainFrame::updateStates()
{
    // Has to run before title() is read. A read-only project titled "Filme" then gives "Filme
    // (schreibgeschützt) - Zelkora".
    m_doc->updateTitleMarker();
    const QString title = m_doc->title() + (m_project->isReadOnly() ? QStringLiteral(" (schreibgeschützt)") : QString())
                          + QStringLiteral(" - Zelkora");
    if (windowTitle() != title)
        setWindowTitle(title);
    m_commands->refresh();
    int missing = 0;
    for (const CListData* e : m_doc->shownEntries)
        missing += e->fileExists == 0 ? 1 : 0;
    // Short names before the numbers: tooltips do not show everywhere.
    const auto setCount = [this](int id, int n) {
        // Twelve rows give "Zeilen: 12". The label is touched only when its text differs, which
        // spares needless repaints.
        const char* name = id == RowsPane ? "Zeilen" : id == MarkedPane ? "markiert" : "fehlen";
        const QString text = QStringLiteral("%1: %2").arg(QLatin1String(name), GermanNumbers::whole(n));
        if (m_statusPanes.value(id)->text() != text)
            m_statusPanes.value(id)->setText(text);
    };
    setCount(RowsPane, m_view->model()->rowCount());
    setCount(MarkedPane, m_view->markedCount());
    setCount(MissingPane, missing);
}

// Ignoring the event keeps the window open. If the jobs do not stop, the save question is not
// asked; if the user cancels that question, the jobs have already been stopped.
void CMainFrame::closeEvent(QCloseEvent* event)
{
    // Running work is stopped (and what it did kept) before the save question sees the project.
    if (!m_jobs->stopForClose() || !saveModified()) {
        event->ignore();
        return;
    }
    m_screenSaver->setActive(false);
    writeSettings();
    m_view->saveColumnOrder();
    // Runs only after the save question was settled above; sync() comes last, so that it covers
    // the layout too.
    m_project->close();
    storeLayout(QStringLiteral("Workspace"));
    m_settings.sync();
    event->accept();
}

} // namespace zelkora
