#pragma once

#include "UpdateRequest.h"

#include <QObject>
#include <QTimer>

class QLocalServer;

namespace zelkora {

// One run of an update helper: the helper is started, the program looks for the helper's
// socket ten times a second for ten seconds and sends it the request, and while the run lasts
// it listens on its own socket (for this user only) for the helper's answers: a file to
// remove — only inside the run's work folder — and "end the program". The run ends when the
// helper hangs up, when no helper answered in time, or when the helper's process has ended
// with no connection open (the usual case: there is no update); the work folder then goes.
class UpdateExchange : public QObject
{
    Q_OBJECT
public:
    explicit UpdateExchange(QObject* parent = nullptr);
    ~UpdateExchange() override;

    // The run's work folder (made here, for this user only, with a random name); "" when it
    // cannot be made.
    static QString makeWorkFolder();
    // Whether the process at the other end of a local socket runs as this user.
    static bool isThisUser(qintptr socket);
    // Starts the helper with the request; false with the German reason when it cannot start.
    bool start(const QString& helper, const UpdateRequest& request, QString* error);
    const QString& workFolder() const { return m_workFolder; }

Q_SIGNALS:
    void requestSent();
    void closeRequested();
    void fileRemoved(const QString& path);
    // The run is over (the helper hung up, or none answered in time): the program socket is
    // closed; the owner may delete the exchange.
    void finished();

private:
    void tryHelper();
    void serve();
    void handle(int kind, const QByteArray& data);
    void removeFile(const QString& path, int attempt);
    bool isInsideWorkFolder(const QString& path) const;
    void finish();
    void watchHelper();
    bool helperEnded() const;

    QLocalServer* m_server;
    QTimer m_retry;
    QTimer m_watch;
    qint64 m_helperPid = 0;
    int m_connections = 0;
    int m_attempts = 0;
    QByteArray m_request;
    QString m_workFolder;
};

} // namespace zelkora
