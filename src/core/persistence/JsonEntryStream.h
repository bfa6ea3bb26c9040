#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>
#include <functional>

class QIODevice;

namespace zelkora {

// Reads a dump ({"listVersion": 4, "entries": [ {...}, ... ]}) from a stream and hands out the
// text of one element of "entries" at a time, so that restoring a huge dump never holds more
// than one entry's text. The grammar around the elements is checked here, every element by
// Qt's JSON parser; errors are German and name the byte position in the whole input.
class JsonEntryStream
{
public:
    // element: one element of "entries", index counted from 1; returns false to stop, having
    // set *error.
    using Element = std::function<bool(const QJsonValue& element, int index, QString* error)>;

    explicit JsonEntryStream(QIODevice* source) : m_source(source) {}

    // False with *error on malformed input, a missing "entries" list or a stop by the callback.
    bool read(const Element& element, QString* error);

    // The German text of a JSON parse error at a byte position of the input.
    static QString parseErrorText(int qtError, qint64 position);

private:
    // The input position of the next character, counted from 1 as editors count.
    qint64 position() const { return m_offset + m_pos + 1; }
    int peek();
    int get();
    void skipSpace();
    // The text of one JSON value starting at the next character; false on a stream error.
    bool captureValue(QByteArray* out);
    // The next value, parsed; false (with the error and its position) when it is no valid JSON.
    bool readValue(QJsonValue* value);
    bool fail(const QString& text);
    bool expect(char c, const QString& what);
    bool readElement(const Element& element, int index, QString* error);

    QIODevice* m_source;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    qint64 m_offset = 0; // input position of m_buffer[0]
    bool m_eof = false;
    QString m_error;
};

} // namespace zelkora
