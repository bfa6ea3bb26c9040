#pragma once

#include <QColor>
#include <QString>

class QPalette;

namespace zelkora {

// The looks of the program, selected by the commands 210 to 218.
class VisualStyle
{
public:
    static constexpr int kFirst = 210;
    static constexpr int kLast = 218;
    static constexpr int kDefault = 215;

    static QString name(int id);
    // Sets the application's widget style and palette; unknown numbers look like the default.
    static void apply(int id);
    static bool isDark(const QPalette& palette);
    // The red behind rows of missing files and differing group fields: the light red of the
    // light looks, darker where the look's text is light, always readable (at least 4.5:1).
    static QColor warningRed(const QPalette& palette);
    // The WCAG contrast ratio of two colours (1 to 21).
    static double contrast(const QColor& a, const QColor& b);

private:
    static void useIconsFor(const QPalette& palette);
};

} // namespace zelkora
