#pragma once

#include "persistence/ProjectLock.h"
#include "platform/FileStamp.h"

#include <QString>

#include <memory>

class QWidget;

namespace zelkora {

// What keeps the window from losing another program's work on the open project: the lock file
// while it is open (asked about when another live program holds it), the project's stamp when
// it was read or written (asked about before saving over a change made meanwhile), and opening
// read-only.
class ProjectSafety
{
public:
    enum OpenChoice { Open, OpenReadOnly, DontOpen };
    enum SaveChoice { Write, SaveCopy, DontSave };

    explicit ProjectSafety(QWidget* window) : m_window(window) {}

    // Before the project at path is opened: takes its lock, or asks when another live
    // program holds it ("Schreibgeschützt öffnen", "Trotzdem öffnen", "Abbrechen").
    OpenChoice claim(const QString& path);
    // After it was read or written: its stamp; readOnly marks it so.
    // stamp: of the file as it was read, when the reading made it (else it is made here).
    void opened(const QString& path, bool readOnly, const FileStamp* stamp = nullptr);
    void saved(const QString& path, const FileStamp* stamp = nullptr);
    // Unsaved work of an earlier session was restored for path: what that session had read or
    // saved is the base, so that saving asks when the file changed since (an invalid base: it
    // is not known, and saving asks whenever the file is there).
    void restored(const QString& path, const FileStamp& base, bool readOnly);
    // The file as it was read or written here: what unsaved work is based on.
    const FileStamp& stamp() const { return m_stamp; }
    // Before saving to path: Write when nothing changed there since, else the user's choice
    // ("Überschreiben", "Als Kopie speichern …", "Abbrechen"; not overwriting by default).
    SaveChoice beforeSave(const QString& path);
    // Before saving under another name: takes that file's lock; false, having said why, when
    // another live program holds it.
    bool claimForSaveAs(const QString& path);
    // The project is closed ("Neu", another one opened, the window closes).
    void closed();

    bool isReadOnly() const { return m_readOnly; }
    bool holdsLock() const { return m_lock && m_lock->holds(); }

private:
    QWidget* m_window;
    // Replaced whole when another project is claimed, so that the old lock stays until then.
    std::unique_ptr<ProjectLock> m_lock;
    QString m_path;
    FileStamp m_stamp;
    bool m_baseUnknown = false;
    bool m_fromRecovery = false;
    bool m_readOnly = false;
};

} // namespace zelkora
