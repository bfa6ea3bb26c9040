#pragma once

#include "CVlcEngine.h"
#include "CVlcLibrary.h"

#include <QStringList>

namespace zelkora {

class SettingsStore;

// The program's libvlc: the library and its two long-lived engines (the embedded player's and
// the full-screen player's), made with the same instance arguments and made again when the
// file-name title settings change.
class VlcRuntime
{
public:
    struct Environment
    {
        bool noDisplay = false; // offscreen tests, CI: libvlc draws into nothing
        bool noSound = false;   // no sound device
    };

    explicit VlcRuntime(SettingsStore& settings) : m_settings(settings) {}
    ~VlcRuntime();

    // What the user is told when libvlc is missing, with the packages to install.
    static QString missingText();

    // Loads libvlc (the setting "VlcBibliothek" in "Ini", else libvlc.so.5) and makes both
    // engines; false when libvlc is missing or incomplete (then it is unloaded again).
    bool start(const Environment& environment);
    // Makes both engines again with the arguments of the current settings.
    void rebuild();

    // The instance arguments: no configuration file, the plugin folder, and the file-name title
    // on or off with its look; dummy outputs where there is no display or sound.
    static QStringList arguments(const SettingsStore& settings, const Environment& environment);

    CVlcLibrary& library() { return m_library; }
    CVlcEngine& embedded() { return m_embedded; }
    CVlcEngine& fullScreen() { return m_fullScreen; }
    bool isLoaded() const { return m_library.isLoaded(); }
    // "version / compiler" for the About box; empty when the embedded engine is not complete.
    QString versionText() const;

private:
    SettingsStore& m_settings;
    Environment m_environment;
    CVlcLibrary m_library;
    CVlcEngine m_embedded;
    CVlcEngine m_fullScreen;
};

} // namespace zelkora
