/*
 * Guards the open project file by a lock and by a stamp of its last known state. Opening runs
 * claim, then the reading, then opened or restored; saving runs beforeSave, for another name or a
 * read-only project also claimForSaveAs, then the writing and opened. The path and stamp kept by
 * one step are what the next save is compared with, so each successful read or write has to be
 * reported here.
 */
#include "ProjectSafety.h"

#include "widgets/Prompt.h"

#include <QFileInfo>

namespace zelkora {

namespace {

// An empty path matches nothing, not even another empty one, so an unnamed project is never taken
// for a file. Relative paths are made absolute first; symbolic links are not resolved.
bool samePath(const QString& a, const QString& b)
{
    return !a.isEmpty() && !b.isEmpty() && QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

} // namespace

ProjectSafety::OpenChoice ProjectSafety::claim(const QString& path)
{
    // Our own lock of the same project stays ours (opened again, restored).
    if (holdsLock() && samePath(m_path, path))
        return Open;
    // Tried in a local object: on "Abbrechen" it is dropped and the lock of the project still open
    // stays untouched.
    auto lock = std::make_unique<ProjectLock>();
    ProjectLock::Holder holder;
    if (lock->acquire(path, &holder) != ProjectLock::HeldByOther) {
        m_lock = std::move(lock); // taken, or a folder without lock files: opened without one
        return Open;
    }
    Prompt::Request request;
    request.icon = QMessageBox::Warning;
    request.text = ProjectLock::heldText(path, holder);
    request.buttons = QMessageBox::Yes | QMessageBox::Ignore | QMessageBox::Cancel;
    request.defaultButton = QMessageBox::Yes;
    request.buttonTexts = {{QMessageBox::Yes, QStringLiteral("Schreibgeschützt öffnen")},
                           {QMessageBox::Ignore, QStringLiteral("Trotzdem öffnen")},
                           {QMessageBox::Cancel, QStringLiteral("Abbrechen")}};
    switch (Prompt::ask(m_window, request)) {
    case QMessageBox::Yes:
        // A read-only project holds no lock, so the previous project's is given up here too.
        m_lock.reset();
        return OpenReadOnly;
    case QMessageBox::Ignore:
        lock->acquire(path, nullptr, true);
        m_lock = std::move(lock);
        return Open;
    default: return DontOpen;
    }
}

bool ProjectSafety::claimForSaveAs(const QString& path)
{
    if (holdsLock() && samePath(m_path, path))
        return true;
    auto lock = std::make_unique<ProjectLock>();
    ProjectLock::Holder holder;
    if (lock->acquire(path, &holder) == ProjectLock::HeldByOther) {
        Prompt::warn(m_window, ProjectLock::heldText(path, holder)
                                   + QStringLiteral("\nBitte unter einem anderen Namen speichern."));
        return false;
    }
    m_lock = std::move(lock);
    return true;
}

void ProjectSafety::opened(const QString& path, bool readOnly, const FileStamp* stamp)
{
    m_readOnly = readOnly;
    if (readOnly)
        m_lock.reset();
    saved(path, stamp);
}

void ProjectSafety::saved(const QString& path, const FileStamp* stamp)
{
    m_path = path;
    // A stamp made during the reading is preferred: one taken now would hide a change made between
    // the reading and this call.
    m_stamp = path.isEmpty() ? FileStamp() : stamp ? *stamp : FileStamp::of(path);
    m_baseUnknown = false;
    m_fromRecovery = false;
}

void ProjectSafety::restored(const QString& path, const FileStamp& base, bool readOnly)
{
    opened(path, readOnly);
    // Must follow opened(), which stamps the file as it is now and clears both flags.
    m_stamp = base;
    m_baseUnknown = !base.isValid();
    m_fromRecovery = true;
}

ProjectSafety::SaveChoice ProjectSafety::beforeSave(const QString& path)
{
    // Another file, or one without a known state, has nothing to compare with. An unknown base
    // after a restore goes on, and asks if the file exists.
    if (!samePath(m_path, path) || (!m_stamp.isValid() && !m_baseUnknown))
        return Write;
    const FileStamp now = FileStamp::of(path);
    if (!now.isValid() || (m_stamp.isValid() && now == m_stamp))
        return Write; // gone meanwhile: nothing of another program's to lose
    Prompt::Request request;
    request.icon = QMessageBox::Warning;
    request.text = m_fromRecovery
                       ? QStringLiteral("Die Projektdatei wurde gespeichert, nachdem die Sitzung der wiederhergestellten "
                                        "Kopie sie gelesen hatte. Überschreiben verliert, was dort gespeichert wurde.")
                       : QStringLiteral("Die Projektdatei wurde inzwischen von einem anderen Programm geändert.");
    // SaveAll merely lends its code to the button for a copy; it is returned as SaveCopy.
    request.buttons = QMessageBox::Save | QMessageBox::SaveAll | QMessageBox::Cancel;
    request.defaultButton = QMessageBox::Cancel;
    request.buttonTexts = {{QMessageBox::Save, QStringLiteral("Überschreiben")},
                           {QMessageBox::SaveAll, QStringLiteral("Als Kopie speichern …")},
                           {QMessageBox::Cancel, QStringLiteral("Abbrechen")}};
    switch (Prompt::ask(m_window, request)) {
    case QMessageBox::Save: return Write;
    case QMessageBox::SaveAll: return SaveCopy;
    default: return DontSave;
    }
}

void ProjectSafety::closed()
{
    m_lock.reset();
    m_path.clear();
    m_stamp = FileStamp();
    m_baseUnknown = false;
    m_fromRecovery = false;
    m_readOnly = false;
}

} // namespace zelkora
