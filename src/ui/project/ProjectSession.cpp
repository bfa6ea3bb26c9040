#include "ProjectSession.h"

#include "ProjectSafety.h"
#include "RecoveryKeeper.h"
#include "app/SettingsStore.h"
#include "history/UndoHistory.h"
#include "model/CZelkoraDoc.h"
#include "jobs/JobThread.h"
#include "persistence/ProjectFile.h"
#include "persistence/ProjectLoad.h"
#include "persistence/ProjectReader.h"
#include "widgets/JobRunner.h"
#include "widgets/Prompt.h"

#include <QFileInfo>

namespace zelkora {

namespace {

const QString kFilter = QStringLiteral("Zelkora Files (*.zkat)");

} // namespace

ProjectSession::ProjectSession(CZelkoraDoc& doc, Broadcaster& broadcaster, SettingsStore& settings, QWidget* window,
                               const QString& recoveryFolder)
    : m_doc(doc), m_settings(settings), m_window(window),
      m_safety(std::make_unique<ProjectSafety>(window)), m_history(new UndoHistory(doc, this)),
      m_recovery(new RecoveryKeeper(doc, broadcaster, settings, recoveryFolder, this))
{
    m_history->setLimits(
        m_settings.readInt(QString::fromLatin1(SettingsStore::kIni), QStringLiteral("UndoSchritte"), UndoHistory::kDefaultSteps),
        UndoHistory::kDefaultBytes);
    m_recovery->setOrigin([this] {
        return RecoveryStore::Origin{m_doc.pathName(), m_safety->stamp(), m_safety->isReadOnly()};
    });
    m_recent.load(m_settings);
}

ProjectSession::~ProjectSession() = default;

JobThread* ProjectSession::reading() const { return m_reading; }

bool ProjectSession::isReadOnly() const { return m_safety->isReadOnly(); }

bool ProjectSession::saveModified()
{
    if (!m_doc.isModified())
        return true;
    const QString name = m_doc.title().remove(QStringLiteral(" (*)"));
    const auto answer = Prompt::question(m_window, QStringLiteral("Änderungen an „%1“ speichern?").arg(name),
                                         QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                         QMessageBox::Save);
    if (answer == QMessageBox::Cancel)
        return false;
    if (answer == QMessageBox::Save)
        return save();
    return true;
}

bool ProjectSession::newProject()
{
    if (!saveModified())
        return false;
    m_doc.newDocument();
    m_safety->closed();
    m_recovery->discard();
    m_history->clear();
    Q_EMIT projectChanged();
    return true;
}

bool ProjectSession::chooseAndOpen()
{
    if (!saveModified())
        return false;
    const QString path = Prompt::openFileName(m_window, QStringLiteral("Öffnen"), QString(), kFilter);
    // The question was answered already. The project stays modified until another one is
    // really open: a refused lock keeps it, and closing asks again.
    return !path.isEmpty() && load(path);
}

bool ProjectSession::offerRecovery()
{
    RecoveryStore::Copy copy;
    switch (m_recovery->offer(m_window, &copy)) {
    case RecoveryKeeper::Choice::Restore: return restoreRecovery(copy);
    case RecoveryKeeper::Choice::OpenAsCopy: return restoreRecovery(copy, true);
    case RecoveryKeeper::Choice::Nothing: break;
    }
    return false;
}

bool ProjectSession::restoreRecovery(const RecoveryStore::Copy& copy, bool asCopy)
{
    // A copy of a read-only session never stands for its original: other windows saved there.
    asCopy = asCopy || !copy.mayReplaceOriginal();
    ProjectSafety::OpenChoice choice = ProjectSafety::Open;
    if (!asCopy && (choice = m_safety->claim(copy.original)) == ProjectSafety::DontOpen)
        return false;
    QString error;
    if (!ProjectFile::open(m_doc, copy.file, &error)) {
        RecoveryStore::setAside(copy.file); // damaged: not offered at every start
        m_safety->closed();
        Prompt::inform(m_window, QMessageBox::Critical, error);
        Q_EMIT projectChanged();
        return false;
    }
    if (asCopy) {
        // A project of its own: "Speichern" asks for a name, the original stays as it is.
        m_doc.setPathName(QString());
        m_safety->closed();
    } else {
        // The copy stands for the original: "Speichern" writes the original, and asks first
        // when it was saved after the copy's session had read it.
        m_doc.setPathName(copy.original);
        m_safety->restored(copy.original, copy.stamp, choice == ProjectSafety::OpenReadOnly);
    }
    m_doc.setModifiedFlag(true);
    m_history->clear(false);
    RecoveryStore::discard(copy);
    Q_EMIT projectChanged();
    return true;
}

bool ProjectSession::open(const QString& path)
{
    return saveModified() && load(path);
}

bool ProjectSession::load(const QString& path)
{
    const ProjectSafety::OpenChoice choice = m_safety->claim(path);
    if (choice == ProjectSafety::DontOpen)
        return false;
    m_recovery->discard();
    m_history->clear();
    // What cannot even be opened is told at once; the header says how many entries follow.
    int count = 0;
    {
        ProjectReader header;
        count = header.open(path) ? header.count() : 0;
    }
    const auto ended = [this, path, choice](bool ok, const QString& error, const FileStamp* stamp) {
        if (ok) {
            m_safety->opened(m_doc.pathName(), choice == ProjectSafety::OpenReadOnly, stamp);
            remember(m_doc.pathName(), true);
            return;
        }
        // Failed or cancelled: an empty project without a name, and no lock of ours.
        m_doc.newDocument();
        m_safety->closed();
        if (!error.isEmpty())
            remember(QFileInfo(path).absoluteFilePath(), false);
    };
    if (!m_jobs || count <= 0) {
        QString error;
        const bool ok = ProjectFile::open(m_doc, path, &error);
        ended(ok, error, nullptr);
        if (!ok)
            Prompt::inform(m_window, QMessageBox::Critical, error);
        Q_EMIT projectChanged();
        return ok;
    }
    // The entries are read on a worker while the window asks which of them to show: the
    // search dialog is there at once (a million entries take seconds), and its search runs
    // when they are.
    m_doc.newDocument();
    m_doc.setPathName(path);
    auto load = std::make_shared<ProjectLoad>(m_doc, path, true);
    m_reading = m_jobs->runQuiet(load);
    m_readingCount = count;
    connect(m_reading, &JobThread::finished, this,
            [load, ended] { ended(load->succeeded(), load->errorText(), &load->stamp()); });
    Q_EMIT projectChanged();
    // Nobody waited (no window listens): the reading ends here.
    if (m_reading)
        m_reading->wait();
    m_reading = nullptr;
    m_readingCount = 0;
    if (!load->errorText().isEmpty())
        Prompt::inform(m_window, QMessageBox::Critical, load->errorText());
    return load->succeeded();
}

void ProjectSession::remember(const QString& path, bool opened)
{
    if (opened)
        m_recent.add(path);
    else
        m_recent.remove(path);
    m_recent.save(m_settings);
    Q_EMIT recentChanged();
}

bool ProjectSession::save()
{
    // A project opened read-only is saved under another name.
    if (m_doc.pathName().isEmpty() || m_safety->isReadOnly())
        return saveAs();
    return saveTo(m_doc.pathName());
}

bool ProjectSession::saveAs()
{
    const QString path = Prompt::saveFileName(m_window, QStringLiteral("Speichern unter"), m_doc.pathName(), kFilter,
                                              QStringLiteral("zkat"), true);
    return !path.isEmpty() && saveTo(path);
}

bool ProjectSession::saveTo(const QString& path)
{
    // Another program's change of the file since it was read here is not overwritten unasked.
    switch (m_safety->beforeSave(path)) {
    case ProjectSafety::DontSave: return false;
    case ProjectSafety::SaveCopy: return saveAs();
    case ProjectSafety::Write: break;
    }
    const bool sameFile = QFileInfo(path).absoluteFilePath() == m_doc.pathName();
    if ((!sameFile || m_safety->isReadOnly()) && !m_safety->claimForSaveAs(path))
        return false;
    QString error;
    if (!ProjectFile::save(m_doc, path, &error)) {
        Prompt::inform(m_window, QMessageBox::Critical, error);
        return false;
    }
    m_safety->opened(m_doc.pathName(), false);
    m_recovery->discard();
    m_history->markSaved();
    remember(m_doc.pathName(), true);
    Q_EMIT saved();
    return true;
}

void ProjectSession::close()
{
    m_recent.save(m_settings);
    m_safety->closed();
    m_recovery->discard();
}

} // namespace zelkora
