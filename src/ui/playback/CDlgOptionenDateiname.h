#pragma once

#include "playback/COptionenDateiname.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLineEdit;
class QPushButton;
class QSlider;

namespace zelkora {

class SettingsStore;

// "Optionen für die Anzeige des Dateinamens im Videofenster": how long, where and in which look
// libvlc shows the file name. OK stores the settings; the caller then makes the engines again.
class CDlgOptionenDateiname : public QDialog
{
    Q_OBJECT
public:
    CDlgOptionenDateiname(SettingsStore& settings, QWidget* parent = nullptr);

    // The values the controls hold now.
    COptionenDateiname options() const;
    // Puts values into the controls (opening, "Standardeinstellung").
    void setOptions(const COptionenDateiname& options);

    QLineEdit* timeoutField() const { return m_timeout; }
    QComboBox* positionList() const { return m_position; }
    QPushButton* defaultsButton() const { return m_defaults; }
    QSlider* slider(const char* name) const;

    void accept() override;

private:
    QPushButton* colorButton(const QString& tip);
    static void setColor(QPushButton* button, uint32_t stored);
    static uint32_t color(const QPushButton* button);

    SettingsStore& m_settings;
    QLineEdit* m_timeout;
    QComboBox* m_position;
    QFontComboBox* m_font;
    QCheckBox* m_bold;
    QComboBox* m_size;
    QPushButton* m_fontColor;
    QSlider* m_fontOpacity;
    QPushButton* m_backgroundColor;
    QSlider* m_backgroundOpacity;
    QComboBox* m_outline;
    QPushButton* m_outlineColor;
    QSlider* m_outlineOpacity;
    QPushButton* m_shadowColor;
    QSlider* m_shadowOpacity;
    QSlider* m_shadowAngle;
    QSlider* m_shadowDistance;
    QPushButton* m_defaults;
};

} // namespace zelkora
