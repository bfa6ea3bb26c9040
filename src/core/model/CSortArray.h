#pragma once

#include <QStringList>

namespace zelkora {

// A list of texts that sorts itself ascending and case-insensitively; used to offer the
// distinct texts of a field in combo boxes.
class CSortArray : public QStringList
{
public:
    using QStringList::QStringList;
    void sort();
    // Appends the text unless an equal one (ignoring case) is already there.
    void addUnique(const QString& text);
};

} // namespace zelkora
