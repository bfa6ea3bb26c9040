/*
 * Turns the stored thread setting into a usable count: setting() reads it, resolve() replaces 0 by
 * the machine's cores, and kMax bounds both.
 */
#include "WorkerCount.h"

#include "app/SettingsStore.h"

#include <QString>
#include <algorithm>
#include <thread>

namespace zelkora {

int WorkerCount::machine()
{
    // hardware_concurrency() may return 0 when the count is unknown; the clamp makes that 1.
    return int(std::clamp(std::thread::hardware_concurrency(), 1u, unsigned(kMax)));
}

int WorkerCount::resolve(int asked)
{
    return asked > 0 ? std::min(asked, kMax) : machine();
}

int WorkerCount::setting(const SettingsStore& settings)
{
    // A stored -3 reads as 0, a stored 200 as 64.
    return std::clamp(settings.readInt(QString::fromLatin1(SettingsStore::kIni),
                                       QString::fromLatin1(SettingsStore::kAnalyseJobs), 0),
                      0, kMax);
}

void WorkerCount::setSetting(SettingsStore& settings, int count)
{
    settings.writeInt(QString::fromLatin1(SettingsStore::kIni), QString::fromLatin1(SettingsStore::kAnalyseJobs),
                      std::clamp(count, 0, kMax));
}

int WorkerCount::configured(const SettingsStore& settings)
{
    return resolve(setting(settings));
}

} // namespace zelkora
