#include "CMainFrame.h"

#include "CZelkoraView.h"
#include "app/AppIcon.h"
#include "app/CAboutDlg.h"
#include "app/SettingsStore.h"
#include "model/CZelkoraDoc.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QTimer>

namespace zelkora {

namespace {

const QString kFilter = QStringLiteral("Zelkora Files (*.zkat)");

} // namespace

CMainFrame::CMainFrame(SettingsStore& settings, QWidget* parent)
    : QMainWindow(parent), m_settings(settings), m_doc(std::make_unique<CZelkoraDoc>())
{
    setObjectName(QStringLiteral("CMainFrame"));
    setWindowIcon(AppIcon::icon());
    m_doc->setBroadcaster(this);
    m_view = new CZelkoraView(*m_doc, *this, m_settings, this);
    setCentralWidget(m_view);
    m_receivers.push_back(m_view);
    m_recent.load(m_settings);
    buildMenus();
    statusBar()->showMessage(QString());
    resize(1200, 700);

    m_idle = new QTimer(this);
    m_idle->setInterval(100);
    connect(m_idle, &QTimer::timeout, this, &CMainFrame::idleUpdate);
    m_idle->start();
    m_view->initialUpdate();
    idleUpdate();
}

CMainFrame::~CMainFrame()
{
    // The list must not send broadcasts to a frame that is half destroyed.
    m_doc->setBroadcaster(nullptr);
    m_receivers.clear();
}

void CMainFrame::broadcast(Msg msg, CListData* entry, void* extra)
{
    BroadcastRecord record{entry, extra};
    for (BroadcastReceiver* r : m_receivers)
        r->onBroadcast(msg, record);
    if (msg == Msg::ZELKORA_LISTE_TO_DLG)
        statusBar()->showMessage(entry ? QDir::toNativeSeparators(entry->fullPath()) : QString());
}

void CMainFrame::buildMenus()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Datei"));
    const auto add = [this](QMenu* menu, const QString& text, const QKeySequence& key, auto slot) {
        QAction* a = menu->addAction(text);
        a->setShortcut(key);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    add(file, QStringLiteral("&Neu"), QKeySequence::New, [this] { newProject(); });
    add(file, QStringLiteral("Ö&ffnen..."), QKeySequence::Open, [this] {
        if (!saveModified())
            return;
        const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Öffnen"), QString(), kFilter);
        if (!path.isEmpty()) {
            m_doc->setModifiedFlag(false); // the question was answered already
            openProject(path);
        }
    });
    add(file, QStringLiteral("&Speichern"), QKeySequence::Save, [this] { saveProject(); });
    add(file, QStringLiteral("Speichern &unter..."), QKeySequence(), [this] { saveProjectAs(); });
    add(file, QStringLiteral("S&chließen"), QKeySequence::Close, [this] { newProject(); });
    file->addSeparator();
    m_recentMenu = file->addMenu(QStringLiteral("&Zuletzt verwendete Projekte"));
    rebuildRecentMenu();
    file->addSeparator();
    add(file, QStringLiteral("&Beenden"), QKeySequence::Quit, [this] { close(); });

    QMenu* list = menuBar()->addMenu(QStringLiteral("&Liste"));
    for (QAction* a : m_view->contextMenuActions()) {
        if (a)
            list->addAction(a);
        else
            list->addSeparator();
    }

    QMenu* help = menuBar()->addMenu(QStringLiteral("&?"));
    add(help, QStringLiteral("&Info über Zelkora..."), QKeySequence(), [this] { showAbout(); });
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
    const auto answer = QMessageBox::question(
        this, QStringLiteral("Zelkora"), QStringLiteral("Änderungen an „%1“ speichern?").arg(name),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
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
    afterProjectChanged();
    return true;
}

bool CMainFrame::openProject(const QString& path)
{
    if (!saveModified())
        return false;
    QString error;
    const bool ok = m_doc->openDocument(path, &error);
    if (ok) {
        m_recent.add(m_doc->pathName());
    } else {
        m_recent.remove(QFileInfo(path).absoluteFilePath());
        QMessageBox::critical(this, QStringLiteral("Zelkora"), error);
    }
    m_recent.save(m_settings);
    rebuildRecentMenu();
    afterProjectChanged();
    return ok;
}

void CMainFrame::afterProjectChanged()
{
    m_view->initialUpdate();
    idleUpdate();
}

bool CMainFrame::saveProject()
{
    if (m_doc->pathName().isEmpty())
        return saveProjectAs();
    return saveTo(m_doc->pathName());
}

bool CMainFrame::saveProjectAs()
{
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Speichern unter"),
                                                m_doc->pathName(), kFilter);
    if (path.isEmpty())
        return false;
    if (!path.endsWith(QLatin1String(".zkat"), Qt::CaseInsensitive))
        path += QStringLiteral(".zkat");
    return saveTo(path);
}

bool CMainFrame::saveTo(const QString& path)
{
    QString error;
    if (!m_doc->saveDocument(path, &error)) {
        QMessageBox::critical(this, QStringLiteral("Zelkora"), error);
        return false;
    }
    m_recent.add(m_doc->pathName());
    m_recent.save(m_settings);
    rebuildRecentMenu();
    idleUpdate();
    return true;
}

void CMainFrame::showAbout()
{
    CAboutDlg dlg(m_doc->pathName(), QString(), QString(), this);
    dlg.exec();
}

void CMainFrame::idleUpdate()
{
    m_doc->updateTitleMarker();
    const QString title = m_doc->title() + QStringLiteral(" - Zelkora");
    if (windowTitle() != title)
        setWindowTitle(title);
    m_view->updateActions();
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (!saveModified()) {
        event->ignore();
        return;
    }
    m_view->saveColumnOrder();
    m_recent.save(m_settings);
    m_settings.sync();
    event->accept();
}

} // namespace zelkora
