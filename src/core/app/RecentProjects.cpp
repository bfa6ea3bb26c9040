/*
 * Keeps a list of paths without repeats, newest at the front, and stores it under the keys File1
 * to File8.
 */
#include "RecentProjects.h"

#include "SettingsStore.h"

namespace zelkora {

namespace {

const QString kSection = QStringLiteral("Recent File List");
QString key(int i) { return QStringLiteral("File%1").arg(i + 1); }

} // namespace

void RecentProjects::load(const SettingsStore& settings)
{
    m_files.clear();
    for (int i = 0; i < kMax; ++i) {
        const QString f = settings.readString(kSection, key(i));
        // Skipped keys leave no gap in the list, so the next save numbers the files anew.
        if (!f.isEmpty() && !m_files.contains(f))
            m_files.append(f);
    }
}

void RecentProjects::save(SettingsStore& settings) const
{
    for (int i = 0; i < kMax; ++i) {
        // Keys beyond the end of the list are removed, or files dropped from it would come back at
        // the next load.
        if (i < m_files.size())
            settings.writeString(kSection, key(i), m_files[i]);
        else
            settings.remove(kSection, key(i));
    }
}

void RecentProjects::add(const QString& path)
{
    // Removed first, so a known path moves to the front instead of appearing twice.
    m_files.removeAll(path);
    m_files.prepend(path);
    while (m_files.size() > kMax)
        m_files.removeLast();
}

void RecentProjects::remove(const QString& path) { m_files.removeAll(path); }

} // namespace zelkora
