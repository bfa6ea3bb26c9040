#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <utility>
#include <vector>

namespace zelkora {

class SettingsStore;

// How libvlc shows the file name over the picture at the start of a file: kept in the settings
// section "Option_Dateiname" and handed to libvlc as instance arguments. Colours are stored as
// 0x00BBGGRR, as they always were.
struct COptionenDateiname
{
    int timeout = 5000;
    int position = 8;
    QString font = QStringLiteral("Arial");
    int relativeSize = 16;
    int fontOpacity = 255;
    uint32_t fontColor = 0xFFFFFF;
    int bold = 0;
    int backgroundOpacity = 0;
    uint32_t backgroundColor = 0xFFFFFF;
    int outlineOpacity = 255;
    uint32_t outlineColor = 0;
    int outlineThickness = 4;
    int shadowOpacity = 0;
    uint32_t shadowColor = 0;
    int shadowAngle = -45;
    int shadowDistance = 20;

    static constexpr const char* kSection = "Option_Dateiname";
    using Choices = std::vector<std::pair<const char*, int>>;
    // The drop-down lists: text and code, in the lists' order.
    static const Choices& positions();
    static const Choices& relativeSizes();
    static const Choices& outlines();

    static COptionenDateiname read(const SettingsStore& settings);
    void write(SettingsStore& settings) const;
    // 0x00BBGGRR as red * 65536 + green * 256 + blue.
    static uint32_t toRgb(uint32_t stored);
    // The title arguments of libvlc, in order; decimals with a point whatever the locale.
    QStringList titleArguments() const;

    friend bool operator==(const COptionenDateiname&, const COptionenDateiname&) = default;
};

} // namespace zelkora
