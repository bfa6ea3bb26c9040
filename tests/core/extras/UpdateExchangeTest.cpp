#include "extras/UpdateExchange.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zelkora;

namespace {

bool waitFor(const std::function<bool()>& condition)
{
    const QDeadlineTimer deadline(15000);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

// The socket names are fixed, and CTest runs tests side by side: each test gets a temporary
// folder of its own for them (open to every user, for the test that acts as another one).
struct PrivateTemp
{
    PrivateTemp() : before(qgetenv("TMPDIR"))
    {
        ::chmod(QFile::encodeName(dir.path()).constData(), 01777);
        qputenv("TMPDIR", QFile::encodeName(dir.path()));
    }
    ~PrivateTemp()
    {
        if (before.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", before);
    }
    QByteArray before;
    QTemporaryDir dir;
};

QByteArray utf16Path(const QString& path)
{
    return QByteArray(reinterpret_cast<const char*>(path.utf16()), (path.size() + 1) * 2);
}

} // namespace

// A stand-in helper: its socket receives the request; it asks for its file to be removed (one
// outside the work folder is refused) and for the program to end.
TEST(UpdateExchange, RequestAndAnswers)
{
    PrivateTemp temp;
    QLocalServer helper;
    QLocalServer::removeServer(QString::fromLatin1(UpdateRequest::kHelperSocket));
    ASSERT_TRUE(helper.listen(QString::fromLatin1(UpdateRequest::kHelperSocket)));
    QByteArray received;
    QObject::connect(&helper, &QLocalServer::newConnection, [&] {
        QLocalSocket* s = helper.nextPendingConnection();
        QObject::connect(s, &QLocalSocket::readyRead, [&, s] { received += s->readAll(); });
    });

    // The helper's process lives while the stand-in talks to the program.
    const QString helperProgram = temp.dir.filePath(QStringLiteral("helfer.sh"));
    {
        QFile script(helperProgram);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nsleep 5\n");
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    UpdateExchange exchange;
    UpdateRequest request;
    request.workFolder = UpdateExchange::makeWorkFolder();
    request.programPath = QStringLiteral("/usr/bin/zelkora");
    QString error;
    ASSERT_TRUE(exchange.start(helperProgram, request, &error)) << error.toStdString();
    ASSERT_TRUE(waitFor([&] { return received.size() >= 8 + UpdateRequest::kSize; }));
    int kind = 0;
    QByteArray data;
    ASSERT_TRUE(UpdateRequest::takeMessage(received, &kind, &data));
    EXPECT_EQ(kind, UpdateRequest::kRequest);
    EXPECT_EQ(data, request.record());

    const QString inside = request.workFolder + QStringLiteral("Helfer.bin");
    QFile(inside).open(QIODevice::WriteOnly);
    QDir outsideDir(QDir::tempPath());
    const QString outside = outsideDir.filePath(QStringLiteral("zelkora-update-test-%1").arg(QCoreApplication::applicationPid()));
    QFile(outside).open(QIODevice::WriteOnly);

    QSignalSpy removed(&exchange, &UpdateExchange::fileRemoved);
    QSignalSpy close(&exchange, &UpdateExchange::closeRequested);
    QLocalSocket toProgram;
    toProgram.connectToServer(QString::fromLatin1(UpdateRequest::kProgramSocket));
    ASSERT_TRUE(toProgram.waitForConnected(5000));
    toProgram.write(UpdateRequest::message(UpdateRequest::kRemoveFile, utf16Path(outside)));
    toProgram.write(UpdateRequest::message(UpdateRequest::kRemoveFile, utf16Path(inside)));
    toProgram.write(UpdateRequest::message(UpdateRequest::kClose, {}));
    toProgram.flush();
    ASSERT_TRUE(waitFor([&] { return close.count() == 1; }));
    ASSERT_TRUE(waitFor([&] { return removed.count() == 1; }));
    // The helper hangs up: the run is over and the program's socket closed.
    QSignalSpy finished(&exchange, &UpdateExchange::finished);
    toProgram.disconnectFromServer();
    ASSERT_TRUE(waitFor([&] { return finished.count() == 1; }));
    QLocalSocket late;
    late.connectToServer(QString::fromLatin1(UpdateRequest::kProgramSocket));
    EXPECT_FALSE(late.waitForConnected(500));
    EXPECT_FALSE(QFile::exists(inside));
    EXPECT_FALSE(QDir(request.workFolder).exists()); // the run's folder goes with it
    EXPECT_TRUE(QFile::exists(outside));
    QFile::remove(outside);

    // A helper that cannot start: the message, and the work folder is cleaned up.
    UpdateExchange failing;
    request.workFolder = UpdateExchange::makeWorkFolder();
    EXPECT_FALSE(failing.start(QStringLiteral("/gibt/es/nicht"), request, &error));
    EXPECT_EQ(error, QStringLiteral("Software - Update nicht möglich"));
    EXPECT_FALSE(QDir(request.workFolder).exists());
}

// The usual run: the helper takes the request and ends without calling back (there is no
// update). The run ends with it, the program's socket closes and the work folder goes.
TEST(UpdateExchange, AHelperThatEndsEndsTheRun)
{
    PrivateTemp temp;
    QLocalServer helper;
    QLocalServer::removeServer(QString::fromLatin1(UpdateRequest::kHelperSocket));
    ASSERT_TRUE(helper.listen(QString::fromLatin1(UpdateRequest::kHelperSocket)));
    QObject::connect(&helper, &QLocalServer::newConnection, [&] { helper.nextPendingConnection(); });
    UpdateExchange exchange;
    QSignalSpy finished(&exchange, &UpdateExchange::finished);
    UpdateRequest request;
    request.workFolder = UpdateExchange::makeWorkFolder();
    QFile(request.workFolder + QStringLiteral("rest.tmp")).open(QIODevice::WriteOnly);
    QString error;
    ASSERT_TRUE(exchange.start(QStringLiteral("/bin/true"), request, &error)) << error.toStdString();
    ASSERT_TRUE(waitFor([&] { return finished.count() == 1; }));
    EXPECT_FALSE(QDir(request.workFolder).exists());
    QLocalSocket late;
    late.connectToServer(QString::fromLatin1(UpdateRequest::kProgramSocket));
    EXPECT_FALSE(late.waitForConnected(500));
}

// A helper that hangs up while its process still runs may still use what it left in the run's
// folder: the run ends, the folder stays (its own process removes it).
TEST(UpdateExchange, TheFolderOfAHelperStillRunningStays)
{
    PrivateTemp temp;
    QLocalServer helper;
    QLocalServer::removeServer(QString::fromLatin1(UpdateRequest::kHelperSocket));
    ASSERT_TRUE(helper.listen(QString::fromLatin1(UpdateRequest::kHelperSocket)));
    QObject::connect(&helper, &QLocalServer::newConnection, [&] { helper.nextPendingConnection(); });
    const QString helperProgram = temp.dir.filePath(QStringLiteral("helfer.sh"));
    {
        QFile script(helperProgram);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nsleep 5\n");
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    UpdateExchange exchange;
    QSignalSpy finished(&exchange, &UpdateExchange::finished);
    UpdateRequest request;
    request.workFolder = UpdateExchange::makeWorkFolder();
    QFile(request.workFolder + QStringLiteral("noch.tmp")).open(QIODevice::WriteOnly);
    QString error;
    ASSERT_TRUE(exchange.start(helperProgram, request, &error)) << error.toStdString();
    QSignalSpy close(&exchange, &UpdateExchange::closeRequested);
    QLocalSocket toProgram;
    toProgram.connectToServer(QString::fromLatin1(UpdateRequest::kProgramSocket));
    ASSERT_TRUE(toProgram.waitForConnected(5000));
    toProgram.write(UpdateRequest::message(UpdateRequest::kClose, {}));
    toProgram.flush();
    ASSERT_TRUE(waitFor([&] { return close.count() == 1; })); // the program hears the helper
    toProgram.disconnectFromServer();
    ASSERT_TRUE(waitFor([&] { return finished.count() == 1; }));
    EXPECT_TRUE(QFile::exists(request.workFolder + QStringLiteral("noch.tmp")));
    QDir(request.workFolder).removeRecursively();
}

// The work folder is new, private and unguessable; a removal through a link that points out of
// it is refused.
TEST(UpdateExchange, WorkFolderIsPrivateAndLinksDoNotLeaveIt)
{
    PrivateTemp temp;
    const QString a = UpdateExchange::makeWorkFolder();
    const QString b = UpdateExchange::makeWorkFolder();
    ASSERT_FALSE(a.isEmpty());
    EXPECT_NE(a, b);
    EXPECT_EQ(QFileInfo(a).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther
                                            | QFile::ExeGroup | QFile::ExeOther),
              QFile::Permissions());
    QDir(b).removeRecursively();

    QTemporaryDir outsideDir;
    const QString outside = outsideDir.filePath(QStringLiteral("fremd.txt"));
    QFile(outside).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::link(outsideDir.path(), a + QStringLiteral("link")));
    ASSERT_TRUE(QFile::link(outside, a + QStringLiteral("datei")));

    QLocalServer::removeServer(QString::fromLatin1(UpdateRequest::kHelperSocket));
    UpdateExchange exchange;
    UpdateRequest request;
    request.workFolder = a;
    QString error;
    ASSERT_TRUE(exchange.start(QStringLiteral("/bin/true"), request, &error)) << error.toStdString();
    QSignalSpy removed(&exchange, &UpdateExchange::fileRemoved);
    QLocalSocket toProgram;
    toProgram.connectToServer(QString::fromLatin1(UpdateRequest::kProgramSocket));
    ASSERT_TRUE(toProgram.waitForConnected(5000));
    EXPECT_TRUE(UpdateExchange::isThisUser(toProgram.socketDescriptor()));
    for (const QString& path : {a + QStringLiteral("link/fremd.txt"), a + QStringLiteral("datei"),
                                a + QStringLiteral("../") + QFileInfo(outside).fileName()})
        toProgram.write(UpdateRequest::message(UpdateRequest::kRemoveFile, utf16Path(path)));
    toProgram.write(UpdateRequest::message(UpdateRequest::kClose, {}));
    toProgram.flush();
    QSignalSpy close(&exchange, &UpdateExchange::closeRequested);
    ASSERT_TRUE(waitFor([&] { return close.count() == 1; }));
    EXPECT_EQ(removed.count(), 0);
    EXPECT_TRUE(QFile::exists(outside));
    QDir(a).removeRecursively();
}

// Another user holding the helper's name never gets the request, and holding the program's own
// name means no run, said in German. Needs root to act as that other user.
TEST(UpdateExchange, AnotherUsersSocketsAreRefused)
{
    if (::geteuid() != 0 || !QFile::exists(QStringLiteral("/usr/bin/setpriv")) || !QFile::exists(QStringLiteral("/usr/bin/python3")))
        GTEST_SKIP() << "needs root, setpriv and python3 to act as another user";
    PrivateTemp privateTemp;
    const QString temp = QDir::tempPath();
    for (const char* name : {UpdateRequest::kHelperSocket, UpdateRequest::kProgramSocket})
        QLocalServer::removeServer(QString::fromLatin1(name));
    // Listens on both names as "nobody" and prints what any peer sends.
    const QString script = QStringLiteral(
        "import socket,os,sys,select\n"
        "ss=[]\n"
        "for n in sys.argv[1:]:\n"
        "    s=socket.socket(socket.AF_UNIX); s.bind(n); os.chmod(n,0o777); s.listen(5); ss.append(s)\n"
        "print('bereit', flush=True)\n"
        "while True:\n"
        "    r,_,_=select.select(ss,[],[],20)\n"
        "    if not r: break\n"
        "    c,_=r[0].accept(); c.settimeout(1)\n"
        "    try: d=c.recv(100000)\n"
        "    except Exception: d=b''\n"
        "    if d: print('empfangen', len(d), flush=True)\n");
    QProcess other;
    other.start(QStringLiteral("/usr/bin/setpriv"),
                {"--reuid=65534", "--regid=65534", "--clear-groups", "/usr/bin/python3", "-c", script,
                 temp + QLatin1Char('/') + QLatin1String(UpdateRequest::kHelperSocket)});
    ASSERT_TRUE(other.waitForReadyRead(10000));
    ASSERT_TRUE(other.readLine().startsWith("bereit"));

    UpdateRequest request;
    QString error;
    {
        UpdateExchange exchange;
        request.workFolder = UpdateExchange::makeWorkFolder();
        ASSERT_TRUE(exchange.start(QStringLiteral("/bin/true"), request, &error)) << error.toStdString();
        QSignalSpy sent(&exchange, &UpdateExchange::requestSent);
        QDeadlineTimer settle(1500);
        while (!settle.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_EQ(sent.count(), 0);
    }
    other.kill();
    other.waitForFinished(5000);
    EXPECT_FALSE(other.readAllStandardOutput().contains("empfangen"));
    QDir(request.workFolder).removeRecursively();

    // The program's own name held by the other user: no run, and the reason.
    QLocalServer::removeServer(QString::fromLatin1(UpdateRequest::kHelperSocket));
    QLocalServer::removeServer(QString::fromLatin1(UpdateRequest::kProgramSocket));
    QProcess holder;
    holder.start(QStringLiteral("/usr/bin/setpriv"),
                 {"--reuid=65534", "--regid=65534", "--clear-groups", "/usr/bin/python3", "-c", script,
                  temp + QLatin1Char('/') + QLatin1String(UpdateRequest::kProgramSocket)});
    ASSERT_TRUE(holder.waitForReadyRead(10000));
    UpdateExchange refused;
    request.workFolder = UpdateExchange::makeWorkFolder();
    EXPECT_FALSE(refused.start(QStringLiteral("/bin/true"), request, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("KOMMUNIKATIONSFENSTER_PARENT"))) << error.toStdString();
    EXPECT_FALSE(QDir(request.workFolder).exists());
    holder.kill();
    holder.waitForFinished(5000);
    ::unlink((temp + QLatin1Char('/') + QLatin1String(UpdateRequest::kProgramSocket)).toLocal8Bit().constData());
    ::unlink((temp + QLatin1Char('/') + QLatin1String(UpdateRequest::kHelperSocket)).toLocal8Bit().constData());
}
