/*
 * Maps a section and a key to one QSettings path, and tells missing values from stored ones so
 * that the caller's default applies.
 */
#include "SettingsStore.h"

#include <QSettings>

namespace zelkora {

namespace {

// QSettings reads the slash as the border between group and key, so a section becomes a group of
// the INI file.
QString keyOf(const QString& section, const QString& key) { return section + QLatin1Char('/') + key; }

} // namespace

SettingsStore::SettingsStore()
    : m_settings(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                             QStringLiteral("Halvestor"), QStringLiteral("Zelkora")))
{
}

// Defined here because unique_ptr needs the complete QSettings type to delete it.
SettingsStore::~SettingsStore() = default;

int SettingsStore::readInt(const QString& section, const QString& key, int defaultValue) const
{
    bool ok = false;
    const int v = m_settings->value(keyOf(section, key)).toInt(&ok);
    // A missing value and one that is not an integer both give the default.
    return ok ? v : defaultValue;
}

void SettingsStore::writeInt(const QString& section, const QString& key, int value)
{
    m_settings->setValue(keyOf(section, key), value);
}

QString SettingsStore::readString(const QString& section, const QString& key,
                                  const QString& defaultValue) const
{
    const QVariant v = m_settings->value(keyOf(section, key));
    // An empty text that was stored is returned as such; just a missing key gives the default.
    return v.isValid() ? v.toString() : defaultValue;
}

void SettingsStore::writeString(const QString& section, const QString& key, const QString& value)
{
    m_settings->setValue(keyOf(section, key), value);
}

void SettingsStore::remove(const QString& section, const QString& key)
{
    m_settings->remove(keyOf(section, key));
}

void SettingsStore::sync() { m_settings->sync(); }

} // namespace zelkora
