#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace zelkora {

struct CMediaInfoData;

// The texts of the properties pane: its groups and numbered properties with their help texts,
// and the value of each property for a technical properties record (or for none), summaries
// included. Decimals have the German comma.
class PropertyTexts
{
public:
    struct Property
    {
        int number;
        const char* group;
        const char* name;
        const char* help;
    };

    // The groups in the pane's order; the last two are filled per entry.
    static const std::vector<const char*>& groups();
    // The properties in the pane's order.
    static const std::vector<Property>& properties();
    // The value text of property number for the record; empty without a record, and for the
    // video (audio) properties when the file has no video (audio) stream.
    static QString value(int number, const CMediaInfoData* record);
    // Binary units with three decimals: "1023 Byte", "1,000 KByte", "1,500 GByte".
    static QString sizeText(int64_t bytes);
    // The heading of the geodata sub-group.
    static QString geoGroupTitle(int count);
};

} // namespace zelkora
