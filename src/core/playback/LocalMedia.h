#pragma once

#include <QString>

namespace zelkora {

// Whether a file of the catalogue may go to a player. A player opens more than video files: a
// playlist (HLS, DASH, M3U, XSPF, SDP …) is text whose addresses it fetches, so a text file
// named ".mp4" from a download or a stick would make it announce the user's address to any
// server or send requests into the local network merely because its row was marked. Media
// files are binary; text is never played, nor is anything that is not a plain file or a DVD
// folder (a pipe would stop the player, a device behind a link would feed it for ever).
class LocalMedia
{
public:
    // Empty when the file may be played, else why not (German, for the player's pane).
    static QString refusal(const QString& path);
    // The first bytes of a file look like text: no NUL byte, and nearly all of them printable.
    static bool looksLikeText(const QByteArray& head);
};

} // namespace zelkora
