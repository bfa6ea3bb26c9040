#pragma once

#include <QString>

namespace zelkora {

// Replacing one text by another inside a field, without regard to case. Line breaks are typed
// and shown as the two characters backslash and n.
class ReplaceText
{
public:
    // A value equal to oldText as a whole (case ignored; an empty old text equals an empty
    // value) becomes newText. Otherwise every occurrence of oldText is replaced, left to right,
    // never overlapping and never searching inside text already inserted; an empty oldText then
    // leaves the value as it is.
    static QString apply(const QString& value, const QString& oldText, const QString& newText);
    // Every line break (CR LF, or a lone LF or CR) as backslash-n, and back to CR LF.
    static QString escapeLineBreaks(const QString& text);
    static QString unescapeLineBreaks(const QString& text);
};

} // namespace zelkora
