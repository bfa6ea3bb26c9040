#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace zelkora {

// What the drive information table shows of every mounted drive. Whatever cannot be read is
// left empty.
class DriveInformation
{
public:
    struct Row
    {
        QString root;          // "LW"
        QString typeText;      // "Volume - Typ"
        QString busText;       // bus part of "Bus / Beschreibung"
        QString description;   // vendor, model, revision and serial number
        QString volumeName;    // "Volume - Name"
        QString fileSystem;    // "Filesystem"
        QString componentSize; // "Komponentengröße"
        QString serial;        // "Seriennummer"
        QString attributes;    // "Attribute": always empty
        QString total;         // "Speicher gesamt"
        QString free;          // "Speicher frei"
        int64_t totalBytes = -1; // the same in bytes; -1 when not known
        int64_t freeBytes = -1;

        // "Bus / Beschreibung": the bus, then " / " and the description when there is one.
        QString busColumn() const;
    };

    static QStringList headings();
    static std::vector<Row> collect();

    // The texts of the storage bus numbers (1 "SCSI" ... 13 "Multimedia Karte", else "unbekannt").
    static QString busText(int busType);
    // The storage bus number of a block device from its path under /sys/devices.
    static int busTypeFromSysfsPath(const QString& devicePath);
};

} // namespace zelkora
