/*
 * Carries the title options between the settings store and libvlc's argument list. Two tables tie
 * setting keys to struct fields, and read() and write() both walk them, so a value is stored under
 * the same key it is read from. titleArguments() then builds the arguments from the fields,
 * converting colours and decimals on the way.
 */
#include "COptionenDateiname.h"

#include "app/SettingsStore.h"

#include <cstdio>

namespace zelkora {

namespace {

// One row joins a setting's key to the field that holds it; the pointer to member lets one loop
// serve all rows on whichever object is at hand.
struct IntField
{
    const char* key;
    int COptionenDateiname::*member;
};
struct ColorField
{
    const char* key;
    uint32_t COptionenDateiname::*member;
};

// A new whole-number option needs a row here to be loaded and saved, and its own entry in
// titleArguments() to reach libvlc.
const IntField kInts[] = {
    {"video_title_timeout", &COptionenDateiname::timeout},
    {"video_title_position", &COptionenDateiname::position},
    {"freetype_rel_fontsize", &COptionenDateiname::relativeSize},
    {"freetype_opacity", &COptionenDateiname::fontOpacity},
    {"freetype_bold", &COptionenDateiname::bold},
    {"freetype_background_opacity", &COptionenDateiname::backgroundOpacity},
    {"freetype_outline_opacity", &COptionenDateiname::outlineOpacity},
    {"freetype_outline_thickness", &COptionenDateiname::outlineThickness},
    {"freetype_shadow_opacity", &COptionenDateiname::shadowOpacity},
    {"freetype_shadow_angle", &COptionenDateiname::shadowAngle},
    {"freetype_shadow_distance", &COptionenDateiname::shadowDistance},
};
// Colours have a table of their own because their fields are unsigned while the store takes int.
// The values stay in stored byte order here; toRgb() is applied only for libvlc.
const ColorField kColors[] = {
    {"freetype_color", &COptionenDateiname::fontColor},
    {"freetype_background_color", &COptionenDateiname::backgroundColor},
    {"freetype_outline_color", &COptionenDateiname::outlineColor},
    {"freetype_shadow_color", &COptionenDateiname::shadowColor},
};

// "%f" with a point, as libvlc reads it.
QString fixed6(double v)
{
    // "%f" writes six decimals with the decimal sign of the C locale, so 0.2 may come out as
    // "0,200000"; the replacement makes it "0.200000".
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%f", v);
    return QString::fromLatin1(buffer).replace(QLatin1Char(','), QLatin1Char('.'));
}

} // namespace

const COptionenDateiname::Choices& COptionenDateiname::positions()
{
    // The codes are sums of edges: left 1, right 2, top 4, bottom 8. "Oben links" is 4 + 1 = 5 and
    // "Unten rechts" 8 + 2 = 10; 0 names no edge and means centred.
    static const Choices c{{"Zentriert", 0}, {"Links", 1},       {"Rechts", 2},       {"Oben", 4},         {"Unten", 8},
                           {"Oben links", 5}, {"Oben rechts", 6}, {"Unten links", 9}, {"Unten rechts", 10}};
    return c;
}

const COptionenDateiname::Choices& COptionenDateiname::relativeSizes()
{
    // The numbers run against the text size: 20 gives the smallest letters and 6 the largest.
    static const Choices c{{"Kleiner", 20}, {"Klein", 18}, {"Normal", 16}, {"Groß", 12}, {"Größer", 6}};
    return c;
}

const COptionenDateiname::Choices& COptionenDateiname::outlines()
{
    static const Choices c{{"Keine", 0}, {"Dünn", 2}, {"Normal", 4}, {"Dick", 6}};
    return c;
}

COptionenDateiname COptionenDateiname::read(const SettingsStore& settings)
{
    const QString section = QString::fromLatin1(kSection);
    // Starts from the struct's defaults, and each field's default goes along with its key in the
    // calls below.
    COptionenDateiname o;
    for (const IntField& f : kInts)
        o.*f.member = settings.readInt(section, QString::fromLatin1(f.key), o.*f.member);
    for (const ColorField& f : kColors)
        o.*f.member = uint32_t(settings.readInt(section, QString::fromLatin1(f.key), int(o.*f.member)));
    o.font = settings.readString(section, QStringLiteral("freetype_font"), o.font);
    return o;
}

void COptionenDateiname::write(SettingsStore& settings) const
{
    const QString section = QString::fromLatin1(kSection);
    for (const IntField& f : kInts)
        settings.writeInt(section, QString::fromLatin1(f.key), this->*f.member);
    for (const ColorField& f : kColors)
        settings.writeInt(section, QString::fromLatin1(f.key), int(this->*f.member));
    settings.writeString(section, QStringLiteral("freetype_font"), font);
}

// Swaps the outer two bytes and drops the top one. Stored 0x00FF8000 has red 0, green 128 and blue
// 255, which gives 128 * 256 + 255 = 33023, or 0x0080FF.
uint32_t COptionenDateiname::toRgb(uint32_t stored)
{
    const uint32_t red = stored & 0xFF;
    const uint32_t green = (stored >> 8) & 0xFF;
    const uint32_t blue = (stored >> 16) & 0xFF;
    return red * 65536 + green * 256 + blue;
}

QStringList COptionenDateiname::titleArguments() const
{
    QStringList a;
    a << QStringLiteral("--freetype-font=%1").arg(font) << QStringLiteral("--video-title-timeout=%1").arg(timeout)
      << QStringLiteral("--video-title-position=%1").arg(position)
      << QStringLiteral("--freetype-rel-fontsize=%1").arg(relativeSize)
      << QStringLiteral("--freetype-opacity=%1").arg(fontOpacity)
      << QStringLiteral("--freetype-color=%1").arg(toRgb(fontColor));
    // Bold is a switch without a value, so it is left out altogether unless the field is exactly
    // 1.
    if (bold == 1)
        a << QStringLiteral("--freetype-bold");
    // Opacities go out as stored, but the shadow's distance is kept in hundredths: 20 becomes
    // "0.200000", and the angle -45 becomes "-45.000000".
    a << QStringLiteral("--freetype-background-opacity=%1").arg(backgroundOpacity)
      << QStringLiteral("--freetype-background-color=%1").arg(toRgb(backgroundColor))
      << QStringLiteral("--freetype-outline-opacity=%1").arg(outlineOpacity)
      << QStringLiteral("--freetype-outline-color=%1").arg(toRgb(outlineColor))
      << QStringLiteral("--freetype-outline-thickness=%1").arg(outlineThickness)
      << QStringLiteral("--freetype-shadow-opacity=%1").arg(shadowOpacity)
      << QStringLiteral("--freetype-shadow-color=%1").arg(toRgb(shadowColor))
      << QStringLiteral("--freetype-shadow-angle=") + fixed6(double(shadowAngle))
      << QStringLiteral("--freetype-shadow-distance=") + fixed6(shadowDistance / 100.0);
    return a;
}

} // namespace zelkora
