#include "VlcRuntime.h"

#include "COptionenDateiname.h"
#include "app/SettingsStore.h"

namespace zelkora {

QString VlcRuntime::missingText()
{
    return QStringLiteral("Es fehlen die folgenden Komponenten:\n„libvlc.so.5“ (VLC-Bibliothek) und ihre "
                          "Module.\n\nBitte die Pakete „libvlc5“, „vlc-plugin-base“ und "
                          "„vlc-plugin-video-output“ installieren.");
}

VlcRuntime::~VlcRuntime()
{
    m_fullScreen.release();
    m_embedded.release();
    m_library.unload();
}

QStringList VlcRuntime::arguments(const SettingsStore& settings, const Environment& environment)
{
    // libvlc 3 finds its plugins itself and only warns about "--plugin-path", so that argument of
    // other systems is left out.
    QStringList a{QStringLiteral("--ignore-config")};
    if (settings.readInt(QString::fromLatin1(SettingsStore::kIni), QStringLiteral("ShowDateiname"), 0) == 1)
        a << QStringLiteral("--video-title-show") << COptionenDateiname::read(settings).titleArguments();
    else
        a << QStringLiteral("--no-video-title-show");
    // Without a display libvlc falls back to a text output that can crash, and without a sound
    // device it waits for one.
    if (environment.noDisplay)
        a << QStringLiteral("--vout=vdummy");
    if (environment.noSound)
        a << QStringLiteral("--aout=adummy");
    return a;
}

bool VlcRuntime::start(const Environment& environment)
{
    m_environment = environment;
    if (!m_library.load(CVlcLibrary::libraryName(m_settings)))
        return false;
    rebuild();
    return true;
}

void VlcRuntime::rebuild()
{
    if (!m_library.isLoaded())
        return;
    QList<QByteArray> args;
    for (const QString& a : arguments(m_settings, m_environment))
        args << a.toUtf8();
    m_embedded.open(m_library, args);
    m_fullScreen.open(m_library, args);
}

QString VlcRuntime::versionText() const
{
    if (!m_embedded.isComplete())
        return {};
    return QStringLiteral("%1 / %2").arg(QString::fromLatin1(m_library.fn().get_version()),
                                         QString::fromLatin1(m_library.fn().get_compiler()));
}

} // namespace zelkora
