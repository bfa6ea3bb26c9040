/*
 * Walks a JSON dump byte by byte and parses it one value at a time. peek and get feed characters
 * from a chunk buffer, captureValue cuts out the raw text of a value, and readValue gives that
 * text to Qt's parser. read drives them through the outer object and passes each element of the
 * list to the callback. Errors gather in m_error, from where read copies them to the caller. The
 * buffer, position and error are not reset, so an object serves a single read.
 */
#include "JsonEntryStream.h"

#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

namespace zelkora {

namespace {

constexpr qint64 kChunk = 1 << 16;
// The deepest nesting captureValue accepts: 512 open brackets pass, the 513th is refused. The
// count starts anew with each value.
constexpr int kMaxDepth = 512;

} // namespace

// A code without a text of its own is shown by its number, so 99 gives "Fehler 99".
QString JsonEntryStream::parseErrorText(int qtError, qint64 position)
{
    QString what;
    switch (QJsonParseError::ParseError(qtError)) {
    case QJsonParseError::UnterminatedObject: what = QStringLiteral("ein Objekt ist nicht mit „}“ abgeschlossen"); break;
    case QJsonParseError::MissingNameSeparator: what = QStringLiteral("nach einem Feldnamen fehlt „:“"); break;
    case QJsonParseError::UnterminatedArray: what = QStringLiteral("eine Liste ist nicht mit „]“ abgeschlossen"); break;
    case QJsonParseError::MissingValueSeparator: what = QStringLiteral("zwischen zwei Werten fehlt „,“"); break;
    case QJsonParseError::IllegalValue: what = QStringLiteral("ungültiger Wert"); break;
    case QJsonParseError::TerminationByNumber: what = QStringLiteral("die Daten enden mitten in einer Zahl"); break;
    case QJsonParseError::IllegalNumber: what = QStringLiteral("ungültige Zahl"); break;
    case QJsonParseError::IllegalEscapeSequence: what = QStringLiteral("ungültige Escape-Folge in einer Zeichenkette"); break;
    case QJsonParseError::IllegalUTF8String: what = QStringLiteral("ungültiges UTF-8 in einer Zeichenkette"); break;
    case QJsonParseError::UnterminatedString: what = QStringLiteral("eine Zeichenkette ist nicht mit „\"“ abgeschlossen"); break;
    case QJsonParseError::MissingObject: what = QStringLiteral("ein Objekt wurde erwartet"); break;
    case QJsonParseError::DeepNesting: what = QStringLiteral("zu tief verschachtelt"); break;
    case QJsonParseError::DocumentTooLarge: what = QStringLiteral("zu groß"); break;
    case QJsonParseError::GarbageAtEnd: what = QStringLiteral("nach dem Ende folgen weitere Zeichen"); break;
    default: what = QStringLiteral("Fehler %1").arg(qtError); break;
    }
    return QStringLiteral("Kein gültiges JSON bei Zeichen %1: %2.").arg(position).arg(what);
}

// Returns the next byte without consuming it, or -1 at the end of the input. This is the one place
// that reads from the source.
int JsonEntryStream::peek()
{
    if (m_pos >= m_buffer.size()) {
        if (m_eof)
            return -1;
        // Counts the used-up chunk before it is overwritten, which keeps position() right across
        // refills: after a full first chunk m_offset is 65536 and m_pos is 0, so the next byte is
        // number 65537.
        m_offset += m_buffer.size();
        m_buffer.resize(kChunk);
        const qint64 n = m_source->read(m_buffer.data(), kChunk);
        m_buffer.resize(n > 0 ? qsizetype(n) : 0);
        m_pos = 0;
        // No data and a read error both end the input for good. The buffer is then empty and m_pos
        // 0, so later calls return -1 and position() stays one past the last byte.
        if (n <= 0) {
            m_eof = true;
            return -1;
        }
    }
    // Goes through uchar, so that a byte such as 0xFF becomes 255 and is not mistaken for the -1
    // of the end.
    return uchar(m_buffer.at(m_pos));
}

int JsonEntryStream::get()
{
    const int c = peek();
    // The end is not consumed: calling get there again does not move the position.
    if (c >= 0)
        ++m_pos;
    return c;
}

void JsonEntryStream::skipSpace()
{
    // m_pos can be raised directly, because peek has just made sure that a byte lies there.
    for (int c = peek(); c == ' ' || c == '\t' || c == '\n' || c == '\r'; c = peek())
        ++m_pos;
}

bool JsonEntryStream::fail(const QString& text)
{
    // The first error wins. The false returned lets callers report and leave in one statement.
    if (m_error.isEmpty())
        m_error = text;
    return false;
}

bool JsonEntryStream::expect(char c, const QString& what)
{
    skipSpace();
    // Taken before get moves on, so the message names the unexpected byte and not the one after
    // it.
    const qint64 at = position();
    if (get() == c)
        return true;
    return fail(QStringLiteral("Kein gültiges JSON bei Zeichen %1: %2 erwartet.").arg(at).arg(what));
}

// Finds the end of the value by tracking only strings and nesting, and leaves the grammar inside
// it to readValue. The separator after a number or literal stays unread for the caller.
bool JsonEntryStream::captureValue(QByteArray* out)
{
    skipSpace();
    const qint64 start = position();
    out->clear();
    int c = peek();
    if (c < 0)
        return fail(QStringLiteral("Kein gültiges JSON: die Daten enden bei Zeichen %1 vor einem Wert.").arg(start));
    if (c != '{' && c != '[' && c != '"') {
        // A number or a literal: up to the next separator; the parser judges it.
        while (c >= 0 && c != ',' && c != ']' && c != '}' && c != ' ' && c != '\t' && c != '\n' && c != '\r') {
            out->append(char(get()));
            c = peek();
        }
        return true;
    }
    // Braces and brackets share one counter, since only the end of the value matters here: a
    // mismatched pair like [} also ends it and is then refused by Qt's parser.
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    // The first pass consumes the opening character, which sets depth or inString; with the test
    // at the top the loop would not start at all.
    do {
        c = get();
        if (c < 0)
            return fail(parseErrorText(inString ? QJsonParseError::UnterminatedString
                                                : QJsonParseError::UnterminatedObject,
                                       position()));
        out->append(char(c));
        if (inString) {
            // The character after a backslash never closes the string: in "a\"b" the middle quote
            // is passed over, and in "a\\" the second backslash uses up the flag, so the quote
            // after it does close.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > kMaxDepth)
                return fail(parseErrorText(QJsonParseError::DeepNesting, position()));
        } else if (c == '}' || c == ']') {
            --depth;
        }
    } while (depth > 0 || inString);
    return true;
}

bool JsonEntryStream::readValue(QJsonValue* value)
{
    skipSpace();
    const qint64 start = position();
    QByteArray text;
    if (!captureValue(&text))
        return false;
    // Wrapped in a list, so that any value (not only objects) parses and can be judged.
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson('[' + text + ']', &parseError);
    // The added bracket shifts Qt's offsets by one: for a value starting at position 10, offset 3
    // is index 2 of its own text and so position 12.
    if (parseError.error != QJsonParseError::NoError)
        return fail(parseErrorText(parseError.error, start + std::max(0, parseError.offset - 1)));
    *value = doc.array().at(0);
    return true;
}

bool JsonEntryStream::readElement(const Element& element, int index, QString* error)
{
    QJsonValue value;
    if (!readValue(&value))
        return false;
    if (!element(value, index, error)) {
        // Copied because read writes m_error over *error on failure; without this the callback's
        // own text would be lost.
        m_error = error ? *error : QString();
        return false;
    }
    return true;
}

// Elements go to the callback as soon as they are parsed, so some may already have been handed out
// when a later error makes this return false. The result is complete only on true.
bool JsonEntryStream::read(const Element& element, QString* error)
{
    const auto done = [&](bool ok) {
        if (!ok && error)
            *error = m_error;
        return ok;
    };
    // A byte order mark some editors write.
    if (peek() == 0xEF) {
        // Once the first byte matches, all three are required. They count in later positions: a
        // brace right after the mark is at position 4.
        for (const char b : {'\xEF', '\xBB', '\xBF'}) {
            if (get() != uchar(b))
                return done(fail(parseErrorText(QJsonParseError::IllegalValue, 0)));
        }
    }
    skipSpace();
    const int first = peek();
    if (first < 0)
        return done(fail(QStringLiteral("Die JSON-Eingabe ist leer.")));
    if (first != '{')
        return done(fail(QStringLiteral("Die JSON-Daten müssen ein Objekt mit der Liste „entries“ sein "
                                        "(wie „zkat dump“ es schreibt).")));
    get();
    bool sawEntries = false;
    skipSpace();
    if (peek() == '}') {
        get();
    } else {
        // Each turn reads one member and then a comma or the closing brace. After a comma a name
        // has to follow, so {"a":1,} fails at position 8.
        for (;;) {
            skipSpace();
            const qint64 keyAt = position();
            if (peek() != '"')
                return done(fail(QStringLiteral("Kein gültiges JSON bei Zeichen %1: ein Feldname in "
                                                "Anführungszeichen erwartet.").arg(keyAt)));
            QJsonValue keyValue;
            if (!readValue(&keyValue))
                return done(false);
            const QString key = keyValue.toString();
            if (!expect(':', QStringLiteral("„:“")))
                return done(false);
            if (key == QLatin1String("entries")) {
                // A second list is refused: the elements of the first have already gone to the
                // callback and cannot be taken back.
                if (sawEntries)
                    return done(fail(QStringLiteral("Die Liste „entries“ kommt zweimal vor.")));
                sawEntries = true;
                skipSpace();
                if (peek() != '[')
                    return done(fail(QStringLiteral("„entries“ muss eine Liste sein.")));
                get();
                skipSpace();
                if (peek() == ']') {
                    get();
                } else {
                    // The empty list was handled above, so a turn starts with an element, and the
                    // character after it decides whether another follows.
                    for (int index = 1;; ++index) {
                        if (!readElement(element, index, error))
                            return done(false);
                        skipSpace();
                        const qint64 at = position();
                        const int c = get();
                        if (c == ']')
                            break;
                        if (c != ',')
                            return done(fail(c < 0 ? parseErrorText(QJsonParseError::UnterminatedArray, at)
                                                   : parseErrorText(QJsonParseError::MissingValueSeparator, at)));
                    }
                }
            } else {
                // Other fields (listVersion, or anything a script added) are checked and ignored.
                QJsonValue ignored;
                if (!readValue(&ignored))
                    return done(false);
            }
            skipSpace();
            const qint64 at = position();
            const int c = get();
            if (c == '}')
                break;
            if (c != ',')
                return done(fail(parseErrorText(c < 0 ? QJsonParseError::UnterminatedObject
                                                      : QJsonParseError::MissingValueSeparator,
                                                at)));
        }
    }
    skipSpace();
    if (peek() >= 0)
        return done(fail(parseErrorText(QJsonParseError::GarbageAtEnd, position())));
    // Tested last, so a syntax error is reported ahead of a missing list.
    if (!sawEntries)
        return done(fail(QStringLiteral("Die Liste „entries“ fehlt.")));
    return done(true);
}

} // namespace zelkora
