#pragma once

#include <QString>

namespace zelkora {

// Persons and places are stored with CR LF between lines, as catalogues from every system hold
// them; Qt's text editors work with LF alone. Converting at both edges keeps a text that was
// only looked at byte for byte what it was.
class LineBreaks
{
public:
    // CR LF (and a lone CR) as LF, for an editor.
    static QString forEditor(const QString& stored);
    // LF as CR LF, for storing an editor's text.
    static QString forStorage(const QString& edited);
};

} // namespace zelkora
