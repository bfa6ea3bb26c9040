#include "UpdateExchange.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>

namespace zelkora {

UpdateExchange::UpdateExchange(QObject* parent) : QObject(parent), m_server(new QLocalServer(this))
{
    m_retry.setInterval(100);
    connect(&m_retry, &QTimer::timeout, this, &UpdateExchange::tryHelper);
    connect(m_server, &QLocalServer::newConnection, this, &UpdateExchange::serve);
}

UpdateExchange::~UpdateExchange() = default;

QString UpdateExchange::makeWorkFolder()
{
    const QString temp = QDir::tempPath() + QLatin1Char('/');
    const QString folder = temp + QString::number(QDateTime::currentMSecsSinceEpoch()) + QLatin1Char('/');
    return QDir().mkpath(folder) ? folder : temp;
}

bool UpdateExchange::start(const QString& helper, const UpdateRequest& request, QString* error)
{
    m_workFolder = request.workFolder;
    m_request = UpdateRequest::message(UpdateRequest::kRequest, request.record());
    if (!QProcess::startDetached(helper, {})) {
        if (m_workFolder != QDir::tempPath() + QLatin1Char('/'))
            QDir(m_workFolder).removeRecursively();
        if (error)
            *error = QStringLiteral("Software - Update nicht möglich");
        return false;
    }
    // Only this user's processes may talk to the program, and only while the run lasts.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(QString::fromLatin1(UpdateRequest::kProgramSocket));
    m_server->listen(QString::fromLatin1(UpdateRequest::kProgramSocket));
    m_attempts = 0;
    m_retry.start();
    return true;
}

void UpdateExchange::tryHelper()
{
    auto* socket = new QLocalSocket(this);
    socket->connectToServer(QString::fromLatin1(UpdateRequest::kHelperSocket));
    if (!socket->waitForConnected(50)) {
        socket->deleteLater();
        if (++m_attempts >= 100)
            m_retry.stop(); // no helper answered within ten seconds: the request is lost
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
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer] {
            *buffer += socket->readAll();
            int kind = 0;
            QByteArray data;
            while (UpdateRequest::takeMessage(*buffer, &kind, &data))
                handle(kind, data);
        });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void UpdateExchange::handle(int kind, const QByteArray& data)
{
    if (kind == UpdateRequest::kClose) {
        Q_EMIT closeRequested();
    } else if (kind == UpdateRequest::kRemoveFile) {
        QString path = QString::fromUtf16(reinterpret_cast<const char16_t*>(data.constData()), data.size() / 2);
        path = path.section(QChar(0), 0, 0);
        // The helper may clean up what it left in the run's folder, and nothing else.
        const QString clean = QDir::cleanPath(path);
        const QString folder = QDir::cleanPath(m_workFolder) + QLatin1Char('/');
        if (!m_workFolder.isEmpty() && clean.startsWith(folder) && QFileInfo(clean).isFile())
            removeFile(clean, 0);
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
