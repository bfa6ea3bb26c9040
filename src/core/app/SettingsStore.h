#pragma once

#include <QString>
#include <memory>

class QSettings;

namespace zelkora {

// The per-user settings: ~/.config/Halvestor/Zelkora.conf, one group per section. Four
// operations (read and write an integer or a string) and remove, as the program needs no more.
class SettingsStore
{
public:
    // Section and value names shared by several parts of the program.
    static constexpr const char* kIni = "Ini";
    static constexpr const char* kMediadatenBilden = "MediadatenBilden";
    static constexpr const char* kTestAufExistenz = "TestAufExistenz";
    // How many files the list refresh and the metadata runs read at once (0: one per core).
    static constexpr const char* kAnalyseJobs = "AnalyseJobs";
    // Another ExifTool program, another libvlc library (empty: the system's own).
    static constexpr const char* kExifTool = "ExifTool";
    static constexpr const char* kVlcBibliothek = "VlcBibliothek";
    static constexpr const char* kColumnOrder = "ColumnOrder";
    static constexpr const char* kColumnWidths = "ColumnWidths";
    static constexpr const char* kIniFiletypen = "Ini_Filetypen";
    // Storyboards: frames per video, the cache's limit in MB, and whether the thumbnail run
    // makes them too.
    static constexpr const char* kBildfolgeBilder = "BildfolgeBilder";
    static constexpr const char* kBildfolgenMB = "BildfolgenMB";
    static constexpr const char* kBildfolgeMitMiniaturbild = "BildfolgeMitMiniaturbild";

    SettingsStore();
    ~SettingsStore();

    int readInt(const QString& section, const QString& key, int defaultValue) const;
    void writeInt(const QString& section, const QString& key, int value);
    QString readString(const QString& section, const QString& key,
                       const QString& defaultValue = {}) const;
    void writeString(const QString& section, const QString& key, const QString& value);
    void remove(const QString& section, const QString& key);
    // Writes pending changes to disk now.
    void sync();

private:
    std::unique_ptr<QSettings> m_settings;
};

} // namespace zelkora
