#include "CMainFrame.h"
#include "widgets/PlainText.h"

#include "CDlgExportCsv.h"
#include "CDlgLaufwerke.h"
#include "CatalogTableView.h"
#include "annotation/CTextPane.h"
#include "CZelkoraView.h"
#include "CatalogListModel.h"
#include "ProjectSafety.h"
#include "RecoveryKeeper.h"
#include "UndoCommands.h"
#include "history/UndoHistory.h"
#include "ScreenSaverInhibitor.h"
#include "widgets/AppIcon.h"
#include "window/CAboutDlg.h"
#include "app/SettingsStore.h"
#include "app/StringTable.h"
#include "model/CZelkoraDoc.h"
#include "persistence/ClipboardFormat.h"
#include "widgets/CommandTable.h"
#include "widgets/Prompt.h"
#include "widgets/RibbonBar.h"
#include "widgets/RibbonPanel.h"
#include "widgets/VisualStyle.h"
#include "model/BroadcastReceiver.h"
#include "persistence/ProjectFile.h"
#include "widgets/CommandIds.h"
#include "PaneTable.h"
#include "AddFilesCommands.h"
#include "ClipboardCommands.h"
#include "RelocateCommands.h"
#include "widgets/CommandArea.h"
#include "annotation/AnnotationCommands.h"
#include "geodata/GeodataCommands.h"
#include "programs/ProgramCommands.h"
#include "programs/UpdateCommands.h"
#include "PrintCommands.h"
#include "ListCommands.h"
#include "metadata/MetadataCommands.h"
#include "playback/PlaybackCommands.h"
#include "playback/VlcRuntime.h"
#include "thumbnails/ThumbnailCommands.h"
#include "window/FileTypeCommands.h"
#include "window/RefreshCommands.h"
#include "widgets/JobRunner.h"
#include "thumbnails/CThumbnailPane.h"
#include "widgets/RibbonPlaces.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QMimeData>
#include <QScreen>
#include <QDialog>
#include <QGuiApplication>
#include <QUrl>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QStatusBar>
#include <QTableView>
#include <QStandardPaths>
#include <QTimer>

namespace zelkora {

namespace {

const QString kFilter = QStringLiteral("Zelkora Files (*.zkat)");
const QString kIni = QString::fromLatin1(SettingsStore::kIni);

} // namespace

CMainFrame::CMainFrame(SettingsStore& settings, QWidget* parent)
    : QMainWindow(parent), m_settings(settings), m_doc(std::make_unique<CZelkoraDoc>()),
      m_commands(new CommandTable(this)), m_screenSaver(new ScreenSaverInhibitor(this))
{
    m_jobs = std::make_unique<JobRunner>(this);
    // Queued: a job's end is announced before its undo step is recorded.
    connect(m_jobs.get(), &JobRunner::busyChanged, this, &CMainFrame::updateStates, Qt::QueuedConnection);
    m_safety = std::make_unique<ProjectSafety>(this);
    m_history = new UndoHistory(*m_doc, this);
    m_history->setLimits(m_settings.readInt(kIni, QStringLiteral("UndoSchritte"), UndoHistory::kDefaultSteps),
                         UndoHistory::kDefaultBytes);
    QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (data.isEmpty())
        data = QDir::tempPath() + QStringLiteral("/Zelkora");
    m_recovery = new RecoveryKeeper(*m_doc, *this, m_settings, data + QStringLiteral("/Wiederherstellung"), this);
    connect(m_recovery, &RecoveryKeeper::copyFailed, this, [this](const QString& text) {
        statusBar()->showMessage(text, 30000);
    });
    m_recovery->setOrigin([this] {
        return RecoveryStore::Origin{m_doc->pathName(), m_safety->stamp(), m_safety->isReadOnly()};
    });
    setObjectName(QStringLiteral("CMainFrame"));
    setWindowIcon(AppIcon::icon());
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowNestedDocks | QMainWindow::AllowTabbedDocks);
    m_doc->setBroadcaster(this);
    m_view = new CZelkoraView(*m_doc, *this, m_settings, *m_commands, this);
    setCentralWidget(m_view);
    m_view->setFileTypes(&m_fileTypes);
    m_view->setJobs(m_jobs.get());
    m_view->setHistory(m_history);
    // A drop is handled to its end before a project opens or the new rows are refreshed.
    connect(m_view, &CZelkoraView::projectDropped, this, [this](const QString& path) {
        QTimer::singleShot(0, this, [this, path] { openProject(path); });
    });
    connect(m_view, &CZelkoraView::filesAdded, this, [this](const QStringList& problems, const QStringList& types) {
        QTimer::singleShot(0, this, [this, problems, types] {
            RefreshCommands::afterAdding(*m_area, *m_view, problems);
            m_fileTypeCommands->offerToTick(types);
        });
    });

    readSettings();
    m_fileTypes.load(m_settings);
    m_fileTypes.assignCommandIds();
    VisualStyle::apply(m_visualStyle);
    m_recent.load(m_settings);
    // libvlc before the commands that depend on it; without it the catalogue works as before.
    m_vlc = std::make_unique<VlcRuntime>(m_settings);
    const QString platform = QGuiApplication::platformName();
    m_vlc->start({platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"),
                  !QFileInfo::exists(QStringLiteral("/dev/snd"))});
    RibbonPlaces places;
    createCommands(places);
    createRibbon(places);
    if (m_settings.readInt(kIni, QStringLiteral("ClearState"), 0) != 0) {
        // "Originalansicht laden" asked for the first layout: forget the kept one, once.
        m_settings.remove(QStringLiteral("Workspace"), QStringLiteral("State"));
        m_settings.remove(QStringLiteral("Workspace"), QStringLiteral("Geometry"));
        m_settings.writeInt(kIni, QStringLiteral("ClearState"), 0);
    }
    createStatusBar();
    createPanes();
    // The first size fits the screen it opens on (a 1366 x 768 laptop included).
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                          : QRect(0, 0, 1280, 800);
    resize(std::min(1280, screen.width()), std::min(800, screen.height() - 30));
    sizeFirstLayout();
    if (m_settings.readString(QStringLiteral("Workspace"), QStringLiteral("State")).isEmpty()) {
        // Dock sizes are settled once the window is laid out: the first layout again then.
        QTimer::singleShot(0, this, [this] { sizeFirstLayout(); });
    }
    restoreLayout(QStringLiteral("Workspace"));
    m_screenSaver->setActive(m_noScreensaver);

    // Command states, counters and the title follow what changes them; nothing polls.
    const auto later = [this] { requestUpdate(); };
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
    connect(m_view->list()->selectionModel(), &QItemSelectionModel::selectionChanged, this, later);
    for (QDockWidget* dock : std::as_const(m_panes))
        connect(dock, &QDockWidget::visibilityChanged, this, later);
    m_view->initialUpdate();
    updateStates();
}

CMainFrame::~CMainFrame()
{
    // Running work ends first (it may use libvlc, the document and the panes).
    m_jobs.reset();
    // Windows of their own (the map) leave the broadcast while this window is still whole: as
    // children they would go only after its members.
    qDeleteAll(findChildren<QDialog*>(Qt::FindDirectChildrenOnly));
    // The list must not send broadcasts to a frame that is half destroyed.
    m_doc->setBroadcaster(nullptr);
    m_paneReceivers.clear();
    // The list and the panes read the document until they are gone, so they go first; the
    // document is a member and would otherwise die before QWidget deletes the children.
    qDeleteAll(m_panes);
    m_panes.clear();
    delete m_view;
    m_view = nullptr;
}

void CMainFrame::readSettings()
{
    m_testExistenceOnOpen = m_settings.readInt(kIni, QString::fromLatin1(SettingsStore::kTestAufExistenz), 1) != 0;
    m_noScreensaver = m_settings.readInt(kIni, QStringLiteral("NoScreensaver"), 0) != 0;
    m_visualStyle = m_settings.readInt(QStringLiteral("Workspace"), QStringLiteral("ApplicationLook"), VisualStyle::kDefault);
}

void CMainFrame::writeSettings()
{
    m_settings.writeInt(kIni, QString::fromLatin1(SettingsStore::kTestAufExistenz), m_testExistenceOnOpen);
    m_settings.writeInt(kIni, QStringLiteral("NoScreensaver"), m_noScreensaver);
    m_settings.writeInt(QStringLiteral("Workspace"), QStringLiteral("ApplicationLook"), m_visualStyle);
    m_fileTypes.save(m_settings);
}

void CMainFrame::createCommands(RibbonPlaces& places)
{
    CommandTable& c = *m_commands;
    using K = RibbonPlaces::Kind;
    const auto always = [] { return true; };
    const auto anyMarked = [this] { return m_view->markedCount() > 0; };

    // The areas of the program bring their own commands and places.
    m_area = std::make_unique<CommandArea>(CommandArea{c, places, this, *m_doc, *m_view, *this, m_settings, *m_jobs, *m_history,
                           [this] { return m_view->markedEntries(); }, [this] { return m_view->markedCount(); },
                           [this] {
                               m_view->model()->allRowsChanged();
                               m_view->autoSizeColumns();
                               m_view->list()->setFocus();
                           },
                           [this] { m_view->list()->setFocus(); }});
    const CommandArea& area = *m_area;
    UndoCommands::add(area);
    ClipboardCommands::add(area);
    AddFilesCommands::add(area);
    RelocateCommands::add(area);
    ListCommands::add(area, *m_view);
    MetadataCommands::add(area);
    AnnotationCommands::add(area);
    GeodataCommands::add(area);
    ProgramCommands::add(area);
    PrintCommands::add(area);
    UpdateCommands::add(area);
    RefreshCommands::add(area, *m_view);
    ThumbnailCommands::add(area, *m_vlc, [this](QSize size) {
        if (QDockWidget* dock = m_panes.value(cmd::ThumbnailPane)) {
            if (auto* pane = qobject_cast<CThumbnailPane*>(dock->widget()))
                pane->applySize(size);
        }
    });

    PlaybackCommands::add(area, *m_vlc);

    // The project file, the window's layout and options that the main window keeps.
    c.add(cmd::FileNew, QStringLiteral("document-new"), [this] { newProject(); })
        ->setShortcut(QKeySequence::New);
    c.add(cmd::FileOpen, QStringLiteral("document-open"), [this] {
        if (!saveModified())
            return;
        const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Öffnen"), QString(), kFilter);
        if (!path.isEmpty()) {
            m_doc->setModifiedFlag(false); // the question was answered already
            openProject(path);
        }
    })->setShortcut(QKeySequence::Open);
    c.add(cmd::FileSave, QStringLiteral("document-save"), [this] { saveProject(); })
        ->setShortcut(QKeySequence::Save);
    c.add(cmd::FileSaveAs, QStringLiteral("document-save-as"), [this] { saveProjectAs(); });
    c.add(cmd::FileClose, QStringLiteral("document-close"), [this] { newProject(); });
    c.add(cmd::AppExit, QStringLiteral("application-exit"), [this] { close(); });
    c.add(cmd::AppAbout, QStringLiteral("help-about"), [this] { showAbout(); });

    c.add(cmd::ViewStatusBar, QString(), [this] { statusBar()->setVisible(!statusBar()->isVisible()); },
          always, [this] { return statusBar()->isVisible(); });
    c.add(cmd::SaveView1, QStringLiteral("document-save"), [this] { saveView(1); });
    c.add(cmd::SaveView2, QStringLiteral("document-save"), [this] { saveView(2); });
    c.add(cmd::LoadView1, QStringLiteral("view-restore"), [this] { loadView(1); });
    c.add(cmd::LoadView2, QStringLiteral("view-restore"), [this] { loadView(2); });
    c.add(cmd::OriginalLayout, QStringLiteral("edit-undo"), [this] {
        m_settings.writeInt(kIni, QStringLiteral("ClearState"), 1);
        Prompt::inform(this, QMessageBox::Information, StringTable::description(cmd::OriginalLayout));
    });
    const QString view = QStringLiteral("Ansicht");
    places.put(view, 10, cmd::ViewStatusBar, K::CheckBox);
    places.putSeparator(view, 20);
    places.put(view, 30, cmd::SaveView1, K::Small);
    places.put(view, 40, cmd::SaveView2, K::Small);
    places.putSeparator(view, 50);
    places.put(view, 60, cmd::LoadView1, K::Small);
    places.put(view, 70, cmd::LoadView2, K::Small);
    places.put(view, 80, cmd::OriginalLayout, K::Small);

    // Every pane gets its switch, in the panel "Fenster" at the rank its entry names.
    for (const PaneSpec& p : PaneTable::panes()) {
        const int id = p.id;
        c.add(id, QString(), [this, id] { togglePane(id); }, always,
              [this, id] { return m_panes.value(id) && m_panes.value(id)->isVisible(); });
        places.put(QStringLiteral("Fenster"), p.switchRank, id, K::CheckBox);
    }
    places.putSeparator(QStringLiteral("Fenster"), 35);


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

    auto* styles = new QActionGroup(this);
    for (int id = VisualStyle::kFirst; id <= VisualStyle::kLast; ++id) {
        QAction* a = c.addWithText(id, VisualStyle::name(id), QString(), [this, id] { setVisualStyle(id); }, always,
                           [this, id] { return m_visualStyle == id; });
        styles->addAction(a);
    }
    m_fileTypeCommands = std::make_unique<FileTypeCommands>(area, m_fileTypes);
    m_fileTypeCommands->add();
}

void CMainFrame::createRibbon(RibbonPlaces& places)
{
    CommandTable& c = *m_commands;
    m_ribbon = new RibbonBar(this);
    setMenuWidget(m_ribbon);

    QMenu* app = m_ribbon->applicationMenu();
    for (int id : {cmd::FileNew, cmd::FileOpen, cmd::FileSave, cmd::FileSaveAs})
        app->addAction(c.action(id));
    app->addSeparator();
    for (int id : {cmd::AddFiles, cmd::AddFolder})
        app->addAction(c.action(id));
    QMenu* exportMenu = app->addMenu(c.action(cmd::Export)->icon(), c.action(cmd::Export)->text());
    exportMenu->setToolTip(StringTable::description(cmd::Export));
    exportMenu->addAction(c.action(cmd::ExportCsv));
    connect(c.action(cmd::Export), &QAction::changed, exportMenu, [exportMenu, a = c.action(cmd::Export)] { exportMenu->setEnabled(a->isEnabled()); });
    QMenu* printMenu = app->addMenu(c.action(cmd::FilePrint)->icon(), c.action(cmd::FilePrint)->text());
    printMenu->setToolTip(StringTable::description(cmd::FilePrint));
    for (int id : {cmd::FilePrintDirect, cmd::FilePrintPreview, cmd::FilePageSetup})
        printMenu->addAction(c.action(id));
    app->addSeparator();
    app->addAction(c.action(cmd::FileClose));
    m_recentMenu = app->addMenu(QStringLiteral("Zuletzt verwendete Dokumente"));
    rebuildRecentMenu();
    app->addSeparator();
    app->addAction(c.action(cmd::AppExit));

    for (int id : {cmd::FileNew, cmd::FileOpen, cmd::FileSave, cmd::FilePrintDirect, cmd::EditUndo, cmd::EditRedo})
        m_ribbon->addQuickAccess(c.action(id));

    m_styleMenu = new QMenu(QStringLiteral("Stil"), this);
    for (int id = VisualStyle::kFirst; id <= VisualStyle::kLast; ++id)
        m_styleMenu->addAction(c.action(id));
    auto* styleButton = new QAction(QStringLiteral("Stil"), this);
    styleButton->setMenu(m_styleMenu);
    styleButton->setToolTip(QStringLiteral("<b>Visuellen Stil ändern</b><br>%1").arg(StringTable::description(200)));
    m_ribbon->addRightAction(styleButton);
    m_ribbon->addRightAction(c.action(cmd::AppAbout));

    // The categories and panels in the order the user sees them; the commands' areas have put
    // themselves into them by name.
    for (const char* panel : {"Hinzufügen", "Zwischenablage", "Ansicht", "Fenster", "Aktionen"})
        places.addPanel(QStringLiteral("&Startseite"), QString::fromUtf8(panel));
    places.addPanel(QStringLiteral("Dateitypen"), QStringLiteral("Dateitypen"));
    for (const char* panel : {"Liste", "Miniaturfenster", "Beim Hinzufügen von Dateien", "Beim Öffnen eines Projektes"})
        places.addPanel(QStringLiteral("Bearbeiten"), QString::fromUtf8(panel));
    for (const char* panel : {"Kameradaten", "Geodaten"})
        places.addPanel(QStringLiteral("Metadaten"), QString::fromUtf8(panel));
    for (const char* panel : {"Softwareupdate", "Informationen", "Optionen", "VLC Player"})
        places.addPanel(QStringLiteral("Extras"), QString::fromUtf8(panel));

    const QHash<QString, RibbonPanel*> panels = places.build(*m_ribbon, c);
    m_misplacedCommands = places.misplaced();
    for (const QString& item : std::as_const(m_misplacedCommands))
        qWarning("Befehl ohne Platz im Menüband: %s", qPrintable(item));
    m_fileTypeCommands->setPanel(panels.value(QStringLiteral("Dateitypen")));
}

void CMainFrame::createStatusBar()
{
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

void CMainFrame::createPanes()
{
    PaneContext context;
    context.doc = m_doc.get();
    context.broadcaster = this;
    context.history = m_history;
    context.entryChanged = [this](CListData* entry) {
        const auto& rows = m_doc->shownEntries;
        const auto it = std::find(rows.begin(), rows.end(), entry);
        if (it != rows.end())
            m_view->model()->rowChanged(int(it - rows.begin()));
    };
    context.vlc = m_vlc.get();
    context.settings = &m_settings;
    context.showPath = [this](const QString& path) {
        if (QLabel* pane = m_statusPanes.value(PathPane))
            pane->setText(path);
    };
    context.markedCount = [this] { return m_view->markedCount(); };
    context.isMarked = [this](int row) {
        return m_view->list()->selectionModel()->isRowSelected(row, QModelIndex());
    };
    context.selectRow = [this](int row, bool shift, bool ctrl) {
        m_view->selectFromOutside(row, shift, ctrl);
        m_view->ensureFirstMarkedVisible();
    };
    context.firstMarkedRow = [this] {
        const std::vector<int> rows = m_view->markedRows();
        return rows.empty() ? -1 : rows.front();
    };
    context.dragMarked = [this](QObject* source) { m_view->dragMarked(source); };
    for (const PaneSpec& p : PaneTable::panes()) {
        if (!p.hasDock)
            continue;
        auto* dock = new QDockWidget(p.title, this);
        dock->setObjectName(QStringLiteral("pane%1").arg(p.id));
        PaneContent content;
        if (p.factory) {
            content = p.factory(context, dock);
            if (!content.widget) {
                // Its library is missing: the pane is left out (its switch then says why).
                delete dock;
                continue;
            }
        } else {
            // The contents of the other panes arrive with their own features.
            auto* placeholder = new QLabel(dock);
            placeholder->setMinimumSize(200, 120);
            content.widget = placeholder;
        }
        dock->setWidget(content.widget);
        if (content.receiver)
            setPaneReceiver(p.id, content.receiver);
        if (QDockWidget* above = m_panes.value(p.splitBelow)) {
            splitDockWidget(above, dock, Qt::Vertical);
        } else if (QDockWidget* beside = m_panes.value(p.tabbedWith)) {
            tabifyDockWidget(beside, dock);
            dock->raise();
        } else {
            addDockWidget(Qt::DockWidgetArea(p.area), dock);
        }
        m_panes.insert(p.id, dock);
    }
    m_broadcastOrder = PaneTable::broadcastOrder();
    if (QDockWidget* dock = m_panes.value(cmd::ThumbnailPane)) {
        if (auto* pane = qobject_cast<CThumbnailPane*>(dock->widget())) {
            pane->applySize(ThumbnailCommands::size(*m_area));
            // Every change of the marks redraws the red frames, also those made without a
            // message to the panes (Strg+D, Strg+T, a drop).
            connect(m_view->list()->selectionModel(), &QItemSelectionModel::selectionChanged, pane,
                    qOverload<>(&QWidget::update));
        }
    }
}

void CMainFrame::sizeFirstLayout()
{
    // The first layout, before any kept one: the left column wide enough for property names and
    // values, the properties below the player taller than it, the text pane not taller than
    // its fields need.
    QDockWidget* player = m_panes.value(cmd::MediaPlayerPane);
    QDockWidget* properties = m_panes.value(cmd::PropertiesPane);
    if (player)
        resizeDocks({player}, {width() * 3 / 10}, Qt::Horizontal);
    if (player && properties)
        resizeDocks({player, properties}, {height() / 5, height()}, Qt::Vertical);
    // The list keeps at least half of the window's height.
    if (QDockWidget* text = m_panes.value(cmd::TextPane))
        resizeDocks({text}, {height() / 5}, Qt::Vertical);
}

CTextPane* CMainFrame::textPane() const
{
    QDockWidget* dock = m_panes.value(cmd::TextPane);
    return dock ? qobject_cast<CTextPane*>(dock->widget()) : nullptr;
}

void CMainFrame::setPaneReceiver(int paneId, BroadcastReceiver* receiver) { m_paneReceivers.insert(paneId, receiver); }

void CMainFrame::broadcast(Msg msg, CListData* entry, void* extra)
{
    BroadcastRecord record{entry, extra};
    for (int id : m_broadcastOrder) {
        if (BroadcastReceiver* r = m_paneReceivers.value(id))
            r->onBroadcast(msg, record);
    }
    // A copy: a window may close itself while it is told something.
    const QList<BroadcastReceiver*> windows = m_windowReceivers;
    for (BroadcastReceiver* r : windows) {
        if (m_windowReceivers.contains(r))
            r->onBroadcast(msg, record);
    }
    m_view->onBroadcast(msg, record);
    if (msg == Msg::ZELKORA_LISTE_TO_DLG || msg == Msg::ZELKORA_RESET_DLG) {
        const QString path = entry ? QDir::toNativeSeparators(entry->fullPath()) : QString();
        QLabel* pane = m_statusPanes.value(PathPane);
        if (pane && pane->text().compare(path, Qt::CaseInsensitive) != 0)
            pane->setText(path);
    }
}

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

void CMainFrame::rebuildRecentMenu()
{
    m_recentMenu->clear();
    int n = 0;
    for (const QString& path : m_recent.files()) {
        QAction* a = m_recentMenu->addAction(QStringLiteral("&%1 %2").arg(++n).arg(QDir::toNativeSeparators(path)));
        connect(a, &QAction::triggered, this, [this, path] {
            if (saveModified()) {
                m_doc->setModifiedFlag(false);
                openProject(path);
            }
        });
    }
    m_recentMenu->setEnabled(n > 0);
}

bool CMainFrame::saveModified()
{
    if (!m_doc->isModified())
        return true;
    const QString name = m_doc->title().remove(QStringLiteral(" (*)"));
    const auto answer = Prompt::question(this, QStringLiteral("Änderungen an „%1“ speichern?").arg(name),
                                         QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                         QMessageBox::Save);
    if (answer == QMessageBox::Cancel)
        return false;
    if (answer == QMessageBox::Save)
        return saveProject();
    return true;
}

bool CMainFrame::newProject()
{
    if (!saveModified())
        return false;
    m_doc->newDocument();
    m_safety->closed();
    m_recovery->discard();
    m_history->clear();
    afterProjectChanged();
    return true;
}

bool CMainFrame::offerRecovery()
{
    RecoveryStore::Copy copy;
    switch (m_recovery->offer(this, &copy)) {
    case RecoveryKeeper::Choice::Restore: return restoreRecovery(copy);
    case RecoveryKeeper::Choice::OpenAsCopy: return restoreRecovery(copy, true);
    case RecoveryKeeper::Choice::Nothing: break;
    }
    return false;
}

bool CMainFrame::restoreRecovery(const RecoveryStore::Copy& copy, bool asCopy)
{
    // A copy of a read-only session never stands for its original: other windows saved there.
    asCopy = asCopy || !copy.mayReplaceOriginal();
    ProjectSafety::OpenChoice choice = ProjectSafety::Open;
    if (!asCopy && (choice = m_safety->claim(copy.original)) == ProjectSafety::DontOpen)
        return false;
    QString error;
    if (!ProjectFile::open(*m_doc, copy.file, &error)) {
        RecoveryStore::setAside(copy.file); // damaged: not offered at every start
        m_safety->closed();
        Prompt::inform(this, QMessageBox::Critical, error);
        afterProjectChanged();
        return false;
    }
    if (asCopy) {
        // A project of its own: "Speichern" asks for a name, the original stays as it is.
        m_doc->setPathName(QString());
        m_safety->closed();
    } else {
        // The copy stands for the original: "Speichern" writes the original, and asks first
        // when it was saved after the copy's session had read it.
        m_doc->setPathName(copy.original);
        m_safety->restored(copy.original, copy.stamp, choice == ProjectSafety::OpenReadOnly);
    }
    m_doc->setModifiedFlag(true);
    m_history->clear(false);
    RecoveryStore::discard(copy);
    afterProjectChanged();
    return true;
}

bool CMainFrame::openProject(const QString& path)
{
    if (!saveModified())
        return false;
    const ProjectSafety::OpenChoice choice = m_safety->claim(path);
    if (choice == ProjectSafety::DontOpen)
        return false;
    QString error;
    const bool ok = ProjectFile::open(*m_doc, path, &error);
    m_recovery->discard();
    m_history->clear();
    if (ok) {
        m_safety->opened(m_doc->pathName(), choice == ProjectSafety::OpenReadOnly);
        m_recent.add(m_doc->pathName());
    } else {
        m_safety->closed();
        m_recent.remove(QFileInfo(path).absoluteFilePath());
        Prompt::inform(this, QMessageBox::Critical, error);
    }
    m_recent.save(m_settings);
    rebuildRecentMenu();
    afterProjectChanged();
    return ok;
}

void CMainFrame::afterProjectChanged()
{
    m_view->initialUpdate();
    updateStates();
}

bool CMainFrame::saveProject()
{
    // A project opened read-only is saved under another name.
    if (m_doc->pathName().isEmpty() || m_safety->isReadOnly())
        return saveProjectAs();
    return saveTo(m_doc->pathName());
}

bool CMainFrame::saveProjectAs()
{
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Speichern unter"), m_doc->pathName(), kFilter);
    if (path.isEmpty())
        return false;
    if (!path.endsWith(QLatin1String(".zkat"), Qt::CaseInsensitive))
        path += QStringLiteral(".zkat");
    return saveTo(path);
}

bool CMainFrame::saveTo(const QString& path)
{
    // Another program's change of the file since it was read here is not overwritten unasked.
    switch (m_safety->beforeSave(path)) {
    case ProjectSafety::DontSave: return false;
    case ProjectSafety::SaveCopy: return saveProjectAs();
    case ProjectSafety::Write: break;
    }
    const bool sameFile = QFileInfo(path).absoluteFilePath() == m_doc->pathName();
    if ((!sameFile || m_safety->isReadOnly()) && !m_safety->claimForSaveAs(path))
        return false;
    QString error;
    if (!ProjectFile::save(*m_doc, path, &error)) {
        Prompt::inform(this, QMessageBox::Critical, error);
        return false;
    }
    m_safety->opened(m_doc->pathName(), false);
    m_recovery->discard();
    m_history->markSaved();
    m_recent.add(m_doc->pathName());
    m_recent.save(m_settings);
    rebuildRecentMenu();
    updateStates();
    return true;
}

void CMainFrame::showAbout()
{
    CAboutDlg dlg(m_doc->pathName(), m_vlc->library().filePath(), m_vlc->versionText(), this);
    Prompt::exec(dlg);
}

void CMainFrame::storeLayout(const QString& section)
{
    m_settings.writeString(section, QStringLiteral("State"), QString::fromLatin1(saveState().toBase64()));
    m_settings.writeString(section, QStringLiteral("Geometry"), QString::fromLatin1(saveGeometry().toBase64()));
}

void CMainFrame::restoreLayout(const QString& section)
{
    const QByteArray geometry = QByteArray::fromBase64(m_settings.readString(section, QStringLiteral("Geometry")).toLatin1());
    const QByteArray state = QByteArray::fromBase64(m_settings.readString(section, QStringLiteral("State")).toLatin1());
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
    if (!state.isEmpty())
        restoreState(state);
}

void CMainFrame::saveView(int slot) { storeLayout(QStringLiteral("Ansicht%1").arg(slot)); }

void CMainFrame::loadView(int slot)
{
    setUpdatesEnabled(false);
    restoreLayout(QStringLiteral("Ansicht%1").arg(slot));
    setUpdatesEnabled(true);
    update();
}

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

void CMainFrame::togglePane(int id)
{
    QDockWidget* dock = m_panes.value(id);
    if (!dock) {
        if (id == cmd::VlcPane)
            Prompt::warn(this, VlcRuntime::missingText());
        return;
    }
    dock->setVisible(!dock->isVisible());
}

void CMainFrame::requestUpdate()
{
    // Many changes in one turn of the event loop (a refresh of 1,000 rows) cost one update.
    if (m_updatePending)
        return;
    m_updatePending = true;
    QTimer::singleShot(0, this, [this] {
        m_updatePending = false;
        updateStates();
    });
}

void CMainFrame::updateStates()
{
    m_doc->updateTitleMarker();
    const QString title = m_doc->title() + (m_safety->isReadOnly() ? QStringLiteral(" (schreibgeschützt)") : QString())
                          + QStringLiteral(" - Zelkora");
    if (windowTitle() != title)
        setWindowTitle(title);
    m_commands->refresh();
    int missing = 0;
    for (const CListData* e : m_doc->shownEntries)
        missing += e->fileExists == 0 ? 1 : 0;
    // Short names before the numbers: tooltips do not show everywhere.
    const auto setCount = [this](int id, int n) {
        const char* name = id == RowsPane ? "Zeilen" : id == MarkedPane ? "markiert" : "fehlen";
        const QString text = QStringLiteral("%1: %2").arg(QLatin1String(name)).arg(n);
        if (m_statusPanes.value(id)->text() != text)
            m_statusPanes.value(id)->setText(text);
    };
    setCount(RowsPane, m_view->model()->rowCount());
    setCount(MarkedPane, m_view->markedCount());
    setCount(MissingPane, missing);
}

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
    m_recent.save(m_settings);
    storeLayout(QStringLiteral("Workspace"));
    m_settings.sync();
    m_safety->closed();
    m_recovery->discard();
    event->accept();
}

} // namespace zelkora
