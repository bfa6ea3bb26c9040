#pragma once

#include <QByteArray>
#include <QString>

namespace zelkora {

// What the program tells an update helper, and what the helper may answer: the request record
// of 2364 bytes (UTF-16 texts, each ended by a zero and padded with zeros to its field), sent
// as message kind 1; kind 2 names a file the helper wants removed, kind 3 asks the program to
// end. Messages travel over local sockets named like the windows that carried them once.
struct UpdateRequest
{
    static constexpr int kSize = 2364;
    static constexpr int kRequest = 1;
    static constexpr int kRemoveFile = 2;
    static constexpr int kClose = 3;
    static constexpr const char* kProgramSocket = "KOMMUNIKATIONSFENSTER_PARENT";
    static constexpr const char* kHelperSocket = "KOMMUNIKATIONSFENSTER_CHILD";

    QString title = QStringLiteral("Software - Update");
    QString restartCommand; // "\"program\" arguments"
    QString version;        // "0,1,0,0"
    QString programName = QStringLiteral("Zelkora64.exe");
    QString workFolder;     // with a trailing separator
    QString programPath;

    // The version "0.1.0" as the record writes it: four numbers with commas.
    static QString versionText(const QString& dotted);
    // The record; a text longer than its field is cut so that its zero still fits.
    QByteArray record() const;
    // A message as it travels: kind and size (32 bits each, little-endian), then the data.
    static QByteArray message(int kind, const QByteArray& data);
    // Takes one complete message off the front of buffer; false while it is incomplete.
    static bool takeMessage(QByteArray& buffer, int* kind, QByteArray* data);
};

} // namespace zelkora
