#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace zelkora {

// Writes JSON text straight into bytes, exactly as Qt's QJsonDocument::toJson(Indented) would
// write the same values: four spaces per level, "key": value, keys in the order given (the
// caller gives them sorted, as QJsonObject keeps them), numbers and escapes as Qt writes them.
// Ten times faster than building a QJsonObject per entry and converting it.
class JsonText
{
public:
    // level: the indentation the first value starts at (a value inside a list inside an
    // object starts at level 2).
    explicit JsonText(int level = 0) : m_level(level) {}

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    // The next member's name inside an object.
    void key(const char* name);

    void value(const QString& text);
    void value(int64_t number);
    void value(int number) { value(int64_t(number)); }
    // As Qt writes it: an integer when it is one, else the shortest text that reads back as
    // the same double; null when not finite.
    void value(double number);
    void null();
    void strings(const QStringList& list);

    QByteArray& bytes() { return m_out; }
    QByteArray take();

private:
    void beforeValue();
    void indent();
    void escaped(const QString& text);

    QByteArray m_out;
    int m_level;
    bool m_first = true;     // nothing written yet inside the innermost object or list
    bool m_afterKey = false; // the next value follows a key on its line
};

} // namespace zelkora
