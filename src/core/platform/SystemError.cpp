/*
 * Turns an errno value into a German sentence through one switch, with the C library's own text
 * for values it does not list. It keeps no state and takes the value as an argument, so a caller
 * has to pass errno on before another call changes it.
 */
#include "SystemError.h"

#include <cerrno>
#include <cstring>

namespace zelkora {

QString SystemError::text(int error)
{
    // Codes that mean the same to the user share one sentence: EACCES and EPERM both give "Zugriff
    // verweigert.", and EMFILE (limit of the process) and ENFILE (limit of the system) both report
    // too many open files.
    switch (error) {
    case 0: return QStringLiteral("Unbekannter Fehler.");
    case EACCES:
    case EPERM: return QStringLiteral("Zugriff verweigert.");
    case ENOENT: return QStringLiteral("Die Datei oder der Ordner wurde nicht gefunden.");
    case ENOTDIR: return QStringLiteral("Ein Teil des Pfades ist kein Ordner.");
    case EISDIR: return QStringLiteral("Das ist ein Ordner, keine Datei.");
    case EBUSY: return QStringLiteral("Die Datei wird gerade verwendet.");
    case EROFS: return QStringLiteral("Das Dateisystem ist schreibgeschützt.");
    case ENAMETOOLONG: return QStringLiteral("Der Dateiname ist zu lang.");
    case EIO: return QStringLiteral("Ein-/Ausgabefehler des Datenträgers.");
    case ENOSPC: return QStringLiteral("Auf dem Datenträger ist nicht genug Platz.");
    case EDQUOT: return QStringLiteral("Das Speicherkontingent auf dem Datenträger ist erschöpft.");
    case EFBIG: return QStringLiteral("Die Datei ist zu groß für das Dateisystem.");
    case EXDEV: return QStringLiteral("Die Datei liegt auf einem anderen Dateisystem.");
    case EMFILE:
    case ENFILE: return QStringLiteral("Zu viele offene Dateien.");
    case ENOMEM: return QStringLiteral("Nicht genug Arbeitsspeicher.");
    case ELOOP: return QStringLiteral("Zu viele symbolische Verknüpfungen im Pfad.");
    case ETXTBSY: return QStringLiteral("Die Datei wird gerade ausgeführt.");
    case EINVAL: return QStringLiteral("Ungültiger Dateiname oder ungültige Operation.");
    case EEXIST: return QStringLiteral("Die Datei gibt es schon.");
    case ENOTEMPTY: return QStringLiteral("Der Ordner ist nicht leer.");
    case EPIPE: return QStringLiteral("Der Empfänger der Ausgabe wurde beendet.");
    case ESTALE: return QStringLiteral("Die Netzwerkfreigabe ist nicht mehr erreichbar.");
    // strerror() answers in the language and encoding of the process's locale, hence
    // fromLocal8Bit; this text need not be German.
    default: return QString::fromLocal8Bit(std::strerror(error));
    }
}

} // namespace zelkora
