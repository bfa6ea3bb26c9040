#pragma once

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

private:
    static void useIconsFor(const QPalette& palette);
};

} // namespace zelkora
