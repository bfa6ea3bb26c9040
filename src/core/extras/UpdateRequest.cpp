/*
 * Builds and takes apart the byte blocks exchanged with an update helper. record() lays its texts
 * out at fixed offsets, message() puts kind and length in front of such data, and takeMessage()
 * reverses that on a buffer the caller fills as bytes arrive.
 */
#include "UpdateRequest.h"

#include <QStringList>
#include <QtEndian>

namespace zelkora {

namespace {

void putText(QByteArray& record, int offset, int characters, const QString& text)
{
    // One character is held back so that a zero already in the record ends the text.
    const QString cut = text.left(characters - 1);
    for (qsizetype i = 0; i < cut.size(); ++i)
        qToLittleEndian<quint16>(cut[i].unicode(), record.data() + offset + 2 * i);
}

} // namespace

QString UpdateRequest::versionText(const QString& dotted)
{
    // "1.2" becomes "1,2,0,0"; a fifth part is dropped, and a part that is no number becomes 0.
    QStringList parts = dotted.split(QLatin1Char('.'));
    while (parts.size() < 4)
        parts << QStringLiteral("0");
    for (QString& p : parts)
        p = QString::number(p.toInt());
    return parts.mid(0, 4).join(QLatin1Char(','));
}

QByteArray UpdateRequest::record() const
{
    QByteArray r(kSize, '\0');
    // Each offset is the one before plus two bytes per character: 204 + 2 * 260 = 724.
    putText(r, 4, 100, title);
    putText(r, 204, 260, restartCommand);
    putText(r, 724, 100, version);
    putText(r, 924, 100, programName);
    putText(r, 1124, 100, programName);
    putText(r, 1324, 260, workFolder);
    putText(r, 1844, 260, programPath);
    return r;
}

QByteArray UpdateRequest::message(int kind, const QByteArray& data)
{
    QByteArray m(8, '\0');
    qToLittleEndian<quint32>(quint32(kind), m.data());
    qToLittleEndian<quint32>(quint32(data.size()), m.data() + 4);
    return m + data;
}

bool UpdateRequest::takeMessage(QByteArray& buffer, int* kind, QByteArray* data)
{
    if (buffer.size() < 8)
        return false;
    const quint32 size = qFromLittleEndian<quint32>(buffer.constData() + 4);
    if (size > 1u << 20) { // nothing the helper says is larger; a stream out of step is dropped
        buffer.clear();
        return false;
    }
    // Nothing is removed before header and data are complete, so the caller can append and try
    // again.
    if (quint32(buffer.size()) < 8 + size)
        return false;
    *kind = int(qFromLittleEndian<quint32>(buffer.constData()));
    *data = buffer.mid(8, size);
    buffer.remove(0, 8 + size);
    return true;
}

} // namespace zelkora
