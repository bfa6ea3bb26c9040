#include "extras/UpdateExchange.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace zelkora;

namespace {

bool waitFor(const std::function<bool()>& condition)
{
    const QDeadlineTimer deadline(15000);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

QByteArray utf16Path(const QString& path)
{
    return QByteArray(reinterpret_cast<const char*>(path.utf16()), (path.size() + 1) * 2);
}

} // namespace

// A stand-in helper: its socket receives the request; it asks for its file to be removed (one
// outside the work folder is refused) and for the program to end.
TEST(UpdateExchange, RequestAndAnswers)
{
    QLocalServer helper;
    QLocalServer::removeServer(QString::fromLatin1(UpdateRequest::kHelperSocket));
    ASSERT_TRUE(helper.listen(QString::fromLatin1(UpdateRequest::kHelperSocket)));
    QByteArray received;
    QObject::connect(&helper, &QLocalServer::newConnection, [&] {
        QLocalSocket* s = helper.nextPendingConnection();
        QObject::connect(s, &QLocalSocket::readyRead, [&, s] { received += s->readAll(); });
    });

    UpdateExchange exchange;
    UpdateRequest request;
    request.workFolder = UpdateExchange::makeWorkFolder();
    request.programPath = QStringLiteral("/usr/bin/zelkora");
    QString error;
    ASSERT_TRUE(exchange.start(QStringLiteral("/bin/true"), request, &error)) << error.toStdString();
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
