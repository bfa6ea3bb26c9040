#include "Suchfeld.h"

namespace zelkora {

bool Suchfeld::matches(QStringView upperText) const
{
    if (!term.isEmpty())
        return upperText.contains(term);
    for (const QString& t : allTerms) {
        if (!upperText.contains(t))
            return false;
    }
    return true; // made of plus signs only: every text
}

} // namespace zelkora
