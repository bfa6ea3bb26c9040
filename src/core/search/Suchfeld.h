#pragma once

#include <QString>
#include <QStringList>

namespace zelkora {

// One alternative of a text criterion: a single term, or several terms that must all occur.
// Terms are upper case.
struct Suchfeld
{
    QString term;
    QStringList allTerms; // used only when term is empty

    // Whether this alternative occurs in an upper-cased text.
    bool matches(QStringView upperText) const;
};

} // namespace zelkora
