/*
 * Builds indented JSON text by appending to one byte buffer. Values, objects and lists first pass
 * through beforeValue, which places the comma, line break and indentation, while key does this for
 * object members. Two flags and the level are the whole layout state, so no stack of open
 * containers is kept. The caller has to pair begin and end calls and give each key one value.
 */
#include "JsonText.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace zelkora {

namespace {

// Takes 0 to 15 and gives lower-case digits: 10 becomes a, 15 becomes f.
char hexDigit(unsigned v) { return char(v < 10 ? '0' + v : 'a' + v - 10); }

} // namespace

void JsonText::indent()
{
    m_out.append(4 * m_level, ' ');
}

void JsonText::beforeValue()
{
    // The key has already written the comma and indentation, so its value goes straight after the
    // colon.
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    // An element of a list: on a line of its own.
    if (!m_first)
        m_out += ",\n";
    indent();
    m_first = false;
}

void JsonText::beginObject()
{
    beforeValue();
    m_out += "{\n";
    ++m_level;
    m_first = true;
}

void JsonText::endObject()
{
    // An empty container still has the line break from its opening, so a second one is left out.
    if (!m_first)
        m_out += '\n';
    --m_level;
    indent();
    m_out += '}';
    // The closed container is itself something written in its parent, so the next sibling needs a
    // comma. That is why the parent's flag need not be saved.
    m_first = false;
}

void JsonText::beginArray()
{
    beforeValue();
    m_out += "[\n";
    ++m_level;
    m_first = true;
}

// endObject leaves its brace as the last byte, which is then replaced by the bracket.
void JsonText::endArray() { endObject(); m_out.back() = ']'; }

// The name is written as it stands, without escaping, so it must not contain quotes, backslashes
// or control characters.
void JsonText::key(const char* name)
{
    if (!m_first)
        m_out += ",\n";
    m_first = false;
    indent();
    m_out += '"';
    m_out += name;
    m_out += "\": ";
    m_afterKey = true;
}

void JsonText::value(const QString& text)
{
    beforeValue();
    m_out += '"';
    escaped(text);
    m_out += '"';
}

void JsonText::value(int64_t number)
{
    beforeValue();
    m_out += QByteArray::number(qlonglong(number));
}

void JsonText::value(double number)
{
    beforeValue();
    // Qt writes some doubles as integers (100000, not 1e+05) and others in the shortest 'g'
    // form; rather than copy that rule, Qt writes the number.
    const QByteArray text = QJsonDocument(QJsonArray{number}).toJson(QJsonDocument::Compact);
    // Cuts off the brackets of the one-element list: [0.5] has 5 bytes, of which the 3 in the
    // middle are kept.
    m_out.append(text.constData() + 1, text.size() - 2);
}

void JsonText::null()
{
    beforeValue();
    m_out += "null";
}

void JsonText::strings(const QStringList& list)
{
    beginArray();
    for (const QString& s : list)
        value(s);
    endArray();
}

void JsonText::escaped(const QString& text)
{
    const auto* p = reinterpret_cast<const char16_t*>(text.constData());
    const char16_t* const end = p + text.size();
    // In UTF-8 a UTF-16 unit needs at most 3 bytes; longer escapes let the buffer grow.
    m_out.reserve(m_out.size() + text.size() * 3);
    while (p != end) {
        const char16_t u = *p++;
        if (u < 0x80) {
            if (u >= 0x20 && u != '"' && u != '\\') {
                m_out += char(u);
                continue;
            }
            m_out += '\\';
            switch (u) {
            case '"': m_out += '"'; break;
            case '\\': m_out += '\\'; break;
            case 0x08: m_out += 'b'; break;
            case 0x0c: m_out += 'f'; break;
            case 0x0a: m_out += 'n'; break;
            case 0x0d: m_out += 'r'; break;
            case 0x09: m_out += 't'; break;
            default:
                m_out += "u00";
                m_out += hexDigit(u >> 4);
                m_out += hexDigit(u & 0xf);
            }
        } else if (u < 0x800) {
            // Two bytes, with the low six bits in the second: U+00E4 becomes C3 A4.
            m_out += char(0xc0 | (u >> 6));
            m_out += char(0x80 | (u & 0x3f));
        } else if (!QChar::isSurrogate(u)) {
            // Three bytes: U+20AC becomes E2 82 AC.
            m_out += char(0xe0 | (u >> 12));
            m_out += char(0x80 | ((u >> 6) & 0x3f));
            m_out += char(0x80 | (u & 0x3f));
        } else if (QChar::isHighSurrogate(u) && p != end && QChar::isLowSurrogate(*p)) {
            // Both halves are consumed and give four bytes: D83D DE00 is U+1F600 and becomes F0 9F
            // 98 80.
            const char32_t c = QChar::surrogateToUcs4(u, *p++);
            m_out += char(0xf0 | (c >> 18));
            m_out += char(0x80 | ((c >> 12) & 0x3f));
            m_out += char(0x80 | ((c >> 6) & 0x3f));
            m_out += char(0x80 | (c & 0x3f));
        } else {
            // A lone surrogate (a file name's byte that is not UTF-8) has no UTF-8 form: Qt
            // writes it as an escape, and so does this.
            m_out += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4)
                m_out += hexDigit((u >> shift) & 0xf);
        }
    }
}

QByteArray JsonText::take()
{
    QByteArray out = std::move(m_out);
    // Only the bytes go; level and flags stay, so writing can continue after a take in the middle,
    // and the next list element still starts with its comma.
    m_out.clear();
    return out;
}

} // namespace zelkora
