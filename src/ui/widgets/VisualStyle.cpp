/*
 * Switches the whole application between a fixed set of looks. apply finds the row of kLooks for a
 * command number, changes the widget style if needed, sets a palette from the row's colours and
 * then picks the icon theme that suits the window colour. The style and icon theme found at the
 * first call are kept in statics, so apply must run before other code changes either. contrast and
 * warningRed serve code that paints its own backgrounds.
 */
#include "VisualStyle.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QIcon>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace zelkora {

namespace {

struct Look
{
    const char* name;
    const char* style;    // widget style; empty = the platform's own
    QRgb window, base, alternate, text, button, highlight, highlightedText;
};

// The position is the command number minus kFirst, so the order must not change and there must be
// one row for each number from kFirst to kLast: 215 is row 5, "Blau". The zeros in the row with
// the empty style are placeholders that apply does not read.
const Look kLooks[] = {
    {"Klassisch grau", "Windows", 0xd4d0c8, 0xffffff, 0xf4f2ee, 0x000000, 0xd4d0c8, 0x0a246a, 0xffffff},
    {"Hell und flach", "Fusion", 0xf7f7f7, 0xffffff, 0xf2f2f2, 0x202020, 0xfafafa, 0x3d7fd9, 0xffffff},
    {"Wie das System", "", 0, 0, 0, 0, 0, 0, 0},
    {"Warmes Beige", "Fusion", 0xefe6d6, 0xfffdf8, 0xf6efe2, 0x2b2418, 0xe9dfcc, 0xb5651d, 0xffffff},
    {"Dunkles Blaugrau", "Fusion", 0x2f3542, 0x262b35, 0x2c3240, 0xe6e9ef, 0x3a4252, 0x4f8fd8, 0xffffff},
    {"Blau", "Fusion", 0xdbe6f4, 0xffffff, 0xeef3fa, 0x15284b, 0xe4ecf7, 0x3a78c3, 0xffffff},
    {"Schwarz", "Fusion", 0x3a3a3a, 0x2a2a2a, 0x323232, 0xf0f0f0, 0x474747, 0xd08a2e, 0x000000},
    {"Silber", "Fusion", 0xe6e8ec, 0xffffff, 0xf1f2f5, 0x1e1f24, 0xeceef1, 0x7a8699, 0xffffff},
    {"Aqua", "Fusion", 0xd9f0f0, 0xffffff, 0xeaf7f7, 0x0f3a3a, 0xe3f4f4, 0x1f9aa6, 0xffffff},
};

const Look& lookOf(int id)
{
    if (id < VisualStyle::kFirst || id > VisualStyle::kLast)
        id = VisualStyle::kDefault;
    return kLooks[id - VisualStyle::kFirst];
}

} // namespace

QString VisualStyle::name(int id) { return QString::fromUtf8(lookOf(id).name); }

void VisualStyle::apply(int id)
{
    // Read once, before the first setStyle below; later calls would find the style of the previous
    // look here, and the way back to the platform's own would be lost.
    static const QString platformStyle = QApplication::style()->name();
    const Look& look = lookOf(id);
    const QString styleName = *look.style ? QString::fromLatin1(look.style) : platformStyle;
    if (QApplication::style()->name().compare(styleName, Qt::CaseInsensitive) != 0) {
        // An unknown style name yields null; the current style then stays and only the colours
        // change.
        if (QStyle* s = QStyleFactory::create(styleName))
            QApplication::setStyle(s);
    }
    if (!*look.style) {
        // Must follow setStyle, as the standard palette is that of the style now in force.
        QApplication::setPalette(QApplication::style()->standardPalette());
        useIconsFor(QApplication::palette());
        return;
    }
    QPalette p;
    p.setColor(QPalette::Window, QColor(look.window));
    p.setColor(QPalette::WindowText, QColor(look.text));
    p.setColor(QPalette::Base, QColor(look.base));
    p.setColor(QPalette::AlternateBase, QColor(look.alternate));
    p.setColor(QPalette::Text, QColor(look.text));
    p.setColor(QPalette::Button, QColor(look.button));
    p.setColor(QPalette::ButtonText, QColor(look.text));
    p.setColor(QPalette::ToolTipBase, QColor(look.base));
    p.setColor(QPalette::ToolTipText, QColor(look.text));
    p.setColor(QPalette::Highlight, QColor(look.highlight));
    p.setColor(QPalette::HighlightedText, QColor(look.highlightedText));
    p.setColor(QPalette::PlaceholderText, QColor(look.text).lighter(160));
    // Disabled texts halfway between the text and the window colour: readable, clearly inactive.
    const QColor t(look.text), w(look.window);
    // For "Schwarz" each channel is (240 + 58) / 2 = 149. The setColor calls without a group fill
    // all groups, so the disabled colours have to be set after them.
    const QColor disabled((t.red() + w.red()) / 2, (t.green() + w.green()) / 2, (t.blue() + w.blue()) / 2);
    p.setColor(QPalette::Disabled, QPalette::Text, disabled);
    p.setColor(QPalette::Disabled, QPalette::WindowText, disabled);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, disabled);
    QApplication::setPalette(p);
    useIconsFor(p);
}

double VisualStyle::contrast(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // Taking the larger luminance on top makes the order of the arguments irrelevant. White and
    // black give 1.05 / 0.05 = 21, equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor VisualStyle::warningRed(const QPalette& palette)
{
    const QColor text = palette.color(QPalette::Text);
    QColor red(255, 128, 128);
    // Light text: a darker red, darker still until the text stands out; dark text: lighter.
    const bool lightText = text.lightness() >= 128;
    if (lightText)
        red = QColor(150, 30, 30);
    // Black text on the starting red already has a ratio above 8, so the colour stays as it is.
    // The red moves away from the text's brightness with each step, and the limit of 20 steps ends
    // the loop for any palette.
    for (int step = 0; step < 20 && contrast(text, red) < 4.5; ++step)
        red = lightText ? red.darker(115) : red.lighter(108);
    return red;
}

bool VisualStyle::isDark(const QPalette& palette) { return palette.color(QPalette::Window).lightness() < 128; }

void VisualStyle::useIconsFor(const QPalette& palette)
{
    // Breeze's monochrome icons are drawn for light windows; on a dark one its dark set (light
    // strokes) keeps them visible. A desktop theme other than Breeze is left alone.
    static const QString desktopTheme = QIcon::themeName();
    // The static holds the theme from before the first setThemeName; "breeze-dark" passes the test
    // too, so a dark desktop can still change to the light set.
    if (!desktopTheme.startsWith(QLatin1String("breeze")))
        return;
    const QString wanted = isDark(palette) ? QStringLiteral("breeze-dark") : QStringLiteral("breeze");
    if (QIcon::themeName() != wanted)
        QIcon::setThemeName(wanted);
}

} // namespace zelkora
