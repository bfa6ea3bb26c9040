#pragma once

namespace zelkora {

class SettingsStore;

// How many threads read files at once: the one place that knows the setting "AnalyseJobs"
// ("Gleichzeitig lesen", 0 meaning every core) and the machine's cores. Every job that works on
// several threads takes its count from here.
class WorkerCount
{
public:
    static constexpr int kMax = 64;

    // The machine's processor cores (at least 1).
    static int machine();
    // A count asked for (0 or less: every core), held to 1 .. kMax.
    static int resolve(int asked);
    // The setting as stored (0: every core), held to 0 .. kMax, and the count it means.
    static int setting(const SettingsStore& settings);
    static void setSetting(SettingsStore& settings, int count);
    static int configured(const SettingsStore& settings);
};

} // namespace zelkora
