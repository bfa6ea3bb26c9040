#pragma once

#include <QStringList>

namespace zelkora {

class SettingsStore;

// The most recently used projects, newest first, at most eight.
class RecentProjects
{
public:
    static constexpr int kMax = 8;

    void load(const SettingsStore& settings);
    void save(SettingsStore& settings) const;
    void add(const QString& path);
    void remove(const QString& path);
    const QStringList& files() const { return m_files; }

private:
    QStringList m_files;
};

} // namespace zelkora
