#pragma once

#include "playback/SnapshotSettings.h"

#include <QDialog>
#include <QImage>
#include <functional>

class QLineEdit;

namespace zelkora {

class CVlcEngine;
class SettingsStore;

// "Schnappschuss": the file name (with a browse button for the five picture types) and an
// optional width and height for the picture the player shows now; remembered for next time.
class CDlgSnapshot : public QDialog
{
    Q_OBJECT
public:
    CDlgSnapshot(SettingsStore& settings, QWidget* parent = nullptr);

    QLineEdit* fileField() const { return m_file; }
    QLineEdit* widthField() const { return m_width; }
    QLineEdit* heightField() const { return m_height; }
    // The values taken over by OK.
    const SnapshotSettings& values() const { return m_result; }

    void accept() override;

    // The snapshot button of the players: the dialog, a question before an existing file is
    // replaced, the picture in the type its name says, and a message that says why when it
    // cannot be written. capture gives the picture shown now (width and height 0: the video's
    // own), a null picture when there is none.
    using Capture = std::function<QImage(unsigned width, unsigned height)>;
    static void takeSnapshot(const Capture& capture, SettingsStore& settings, QWidget* parent);
    // libvlc writes PNG whatever the name: its picture goes through a private file first.
    static void takeSnapshot(CVlcEngine& engine, SettingsStore& settings, QWidget* parent);

private:
    SettingsStore& m_settings;
    QLineEdit* m_file;
    QLineEdit* m_width;
    QLineEdit* m_height;
    SnapshotSettings m_result;
};

} // namespace zelkora
