#include "UpdateExchange.h"

#include "platform/LocalPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelkora {

UpdateExchange::UpdateExchange(QObject* parent) : QObject(parent), m_server(new QLocalServer(this))
{
    m_retry.setInterval(100);
    connect(&m_retry, &QTimer::timeout, this, &UpdateExchange::tryHelper);
    m_watch.setInterval(500);
    connect(&m_watch, &QTimer::timeout, this, &UpdateExchange::watchHelper);
    connect(m_server, &QLocalServer::newConnection, this, &UpdateExchange::serve);
}

UpdateExchange::~UpdateExchange() = default;

QString UpdateExchange::makeWorkFolder()
{
    // A new folder with a name nobody can guess, only for this user (mkdtemp makes it 0700 and
    // never takes one that exists, so a folder another user made beforehand is never used).
    QByteArray pattern = LocalPath::encode(QDir::tempPath()) + "/zelkora-update-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        return {};
    return LocalPath::decode(pattern) + QLatin1Char('/');
}

bool UpdateExchange::isThisUser(qintptr socket)
{
    struct ucred peer{};
    socklen_t size = sizeof(peer);
    return socket >= 0 && ::getsockopt(int(socket), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0
           && peer.uid == ::getuid();
}

bool UpdateExchange::start(const QString& helper, const UpdateRequest& request, QString* error)
{
    m_workFolder = request.workFolder;
    m_request = UpdateRequest::message(UpdateRequest::kRequest, request.record());
    const auto fail = [&](const QString& text) {
        if (!m_workFolder.isEmpty())
            QDir(m_workFolder).removeRecursively();
        if (error)
            *error = text;
        return false;
    };
    if (m_workFolder.isEmpty())
        return fail(QStringLiteral("Software - Update nicht möglich: Der Arbeitsordner kann nicht angelegt werden."));
    // Only this user's processes may talk to the program, and only while the run lasts. A
    // socket of that name that another user holds cannot be removed: then there is no run.
    const QString name = QString::fromLatin1(UpdateRequest::kProgramSocket);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    struct stat held;
    const QByteArray socketPath = LocalPath::encode(QDir::tempPath() + QLatin1Char('/') + name);
    if (::lstat(socketPath.constData(), &held) == 0 && held.st_uid != ::getuid()) {
        return fail(QStringLiteral("Software - Update nicht möglich: Die Verbindung „%1“ gehört einem anderen "
                                   "Benutzer.")
                        .arg(name));
    }
    QLocalServer::removeServer(name);
    if (!m_server->listen(name)) {
        return fail(QStringLiteral("Software - Update nicht möglich: Die Verbindung „%1“ ist belegt (%2).")
                        .arg(name, m_server->errorString()));
    }
    if (!QProcess::startDetached(helper, {}, QString(), &m_helperPid)) {
        m_server->close();
        return fail(QStringLiteral("Software - Update nicht möglich"));
    }
    m_attempts = 0;
    m_retry.start();
    m_watch.start();
    return true;
}

void UpdateExchange::tryHelper()
{
    auto* socket = new QLocalSocket(this);
    socket->connectToServer(QString::fromLatin1(UpdateRequest::kHelperSocket));
    // The request goes only to a helper of this user, never to whoever took the name first.
    if (!socket->waitForConnected(50) || !isThisUser(socket->socketDescriptor())) {
        socket->abort();
        socket->deleteLater();
        if (++m_attempts >= 100) {
            m_retry.stop(); // no helper answered within ten seconds: the request is lost
            finish();
        }
        return;
    }
    m_retry.stop();
    socket->write(m_request);
    socket->flush();
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    Q_EMIT requestSent();
}

void UpdateExchange::serve()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        if (!isThisUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer] {
            *buffer += socket->readAll();
            int kind = 0;
            QByteArray data;
            while (UpdateRequest::takeMessage(*buffer, &kind, &data))
                handle(kind, data);
        });
        ++m_connections;
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // The helper hanging up ends the run (after what it asked for is done).
        connect(socket, &QLocalSocket::disconnected, this, [this] {
            --m_connections;
            finish();
        });
    }
}

bool UpdateExchange::helperEnded() const
{
    // The helper runs detached: once it ends, nothing is left under its number (or, where
    // nobody reaps it, a zombie).
    if (m_helperPid <= 0 || (::kill(pid_t(m_helperPid), 0) != 0 && errno == ESRCH))
        return true;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(m_helperPid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.read(512);
    const qsizetype close = line.lastIndexOf(')');
    return close > 0 && line.mid(close + 2, 1) == "Z";
}

void UpdateExchange::watchHelper()
{
    // A helper that took the request and ended without calling back (there is no update) ends
    // the run; one that still talks to the program keeps it.
    if (!m_retry.isActive() && m_connections == 0 && helperEnded())
        finish();
}

void UpdateExchange::finish()
{
    if (!m_server->isListening() && !m_retry.isActive())
        return;
    m_retry.stop();
    m_watch.stop();
    m_server->close();
    // The run's folder is the program's own; it goes once the helper no longer uses it.
    if (!m_workFolder.isEmpty() && helperEnded())
        QDir(m_workFolder).removeRecursively();
    Q_EMIT finished();
}

bool UpdateExchange::isInsideWorkFolder(const QString& path) const
{
    // By real paths: a link inside the folder that points outside it does not count.
    const QString folder = QFileInfo(m_workFolder).canonicalFilePath();
    const QString real = QFileInfo(path).canonicalFilePath();
    return !m_workFolder.isEmpty() && !folder.isEmpty() && !real.isEmpty()
           && real.startsWith(folder + QLatin1Char('/')) && QFileInfo(real).isFile();
}

void UpdateExchange::handle(int kind, const QByteArray& data)
{
    if (kind == UpdateRequest::kClose) {
        Q_EMIT closeRequested();
    } else if (kind == UpdateRequest::kRemoveFile) {
        QString path = QString::fromUtf16(reinterpret_cast<const char16_t*>(data.constData()), data.size() / 2);
        path = path.section(QChar(0), 0, 0);
        // The helper may clean up what it left in the run's folder, and nothing else.
        if (isInsideWorkFolder(path))
            removeFile(QFileInfo(path).canonicalFilePath(), 0);
    }
}

void UpdateExchange::removeFile(const QString& path, int attempt)
{
    // The helper may still be ending and hold its file: up to a hundred tries, 100 ms apart.
    if (!QFile::remove(path) && QFile::exists(path) && attempt < 100) {
        QTimer::singleShot(100, this, [this, path, attempt] { removeFile(path, attempt + 1); });
        return;
    }
    const QString folder = QFileInfo(path).absolutePath();
    if (QDir::cleanPath(folder) != QDir::cleanPath(QDir::tempPath()))
        QDir().rmdir(folder);
    Q_EMIT fileRemoved(path);
}

} // namespace zelkora
