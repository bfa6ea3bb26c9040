#pragma once

#include <QSize>
#include <QString>

class QImage;

namespace zelkora {

class SettingsStore;

// What the snapshot dialog asks for, kept in the settings section "Ini_Snapshot" as typed:
// the file name (".bmp" is added when it has no extension, the setting keeps the name without
// it), and the picture's width and height (0 keeps the video's own size; one of them 0 keeps
// the aspect ratio).
struct SnapshotSettings
{
    QString fileName;
    QString widthText;
    QString heightText;

    static SnapshotSettings read(const SettingsStore& settings);
    void write(SettingsStore& settings) const;

    // The file libvlc writes: the name with ".bmp" when it has no extension.
    QString targetFile() const;
    // Leading digits of the text; 0 for an empty or non-numeric text.
    static unsigned size(const QString& text);
    // The picture's size for a video of this size: 0 keeps the video's own; with one of them 0
    // the other follows the video's aspect ratio.
    static QSize scaled(QSize video, unsigned width, unsigned height);
    // Why the file cannot be written there (folder missing or not writable), or empty.
    static QString cannotWrite(const QString& file);
    // Writes the picture in the type its name says (BMP, GIF, JPG, PNG, TIF), whole or not at
    // all; empty when done, else why not.
    static QString save(const QImage& picture, const QString& file);
};

} // namespace zelkora
