#pragma once

#include <QString>
#include <cstdint>

namespace zelkora {

// Play times and scene times as the user sees and types them.
class TimeHms
{
public:
    // "%02d:%02d:%02d" of ms / 1000; hours modulo 24, so whole days are dropped.
    static QString format(int64_t ms);
    // "h:mm:ss" of whole seconds, every hour kept: a time inside a video (contact sheets, the
    // scenes of an NFO file); empty below zero (a time not set).
    static QString clock(int64_t seconds);
    // "h:m:s", "m:s" or "s"; each piece contributes its leading digits (after optional blanks
    // and sign), a piece without digits counts 0, empty pieces are skipped. Result in ms.
    static int64_t parse(const QString& text);
};

} // namespace zelkora
