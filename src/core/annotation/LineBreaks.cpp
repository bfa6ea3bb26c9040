/*
 * Turns line ends into LF for editing and into CR LF for storing.
 */
#include "LineBreaks.h"

namespace zelkora {

QString LineBreaks::forEditor(const QString& stored)
{
    if (!stored.contains(QLatin1Char('\r')))
        return stored;
    QString text = stored;
    // Pairs go first; otherwise each would become two LFs.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QString LineBreaks::forStorage(const QString& edited)
{
    if (!edited.contains(QLatin1Char('\n')))
        return edited;
    // Without this step an existing CR LF would become CR CR LF.
    QString text = forEditor(edited);
    return text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

} // namespace zelkora
