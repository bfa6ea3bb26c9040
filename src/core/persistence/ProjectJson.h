#pragma once

#include "model/CListData.h"

#include <QJsonObject>

class QIODevice;
#include <memory>
#include <vector>

namespace zelkora {

class CZelkoraDoc;
class JsonText;


// Every stored field of a project as JSON, and back: for scripts that inspect or edit
// catalogues with ordinary JSON tools. Field names are the entry's own.
class ProjectJson
{
public:
    static QJsonObject entryToJson(const CListData& entry);
    // The same entry written as text at once, byte for byte what entryToJson's object gives
    // through QJsonDocument (with "entryVersion" when one is given), without building it.
    static void writeEntry(JsonText& json, const CListData& entry, const int32_t* entryVersion = nullptr);
    // The technical properties record alone, fields in stored order.
    static QJsonObject mediaInfoToJson(const CMediaInfoData& record);
    // The names of mediaInfoToJson in the order the record stores them.
    static const QStringList& mediaInfoFieldOrder();
    // Fields that are missing keep their defaults; *error names the first field of a wrong type.
    static std::unique_ptr<CListData> entryFromJson(const QJsonObject& object, QString* error);

    // Reads a dump ({"listVersion": 4, "entries": [...]}) from the stream, one entry at a time,
    // and replaces the document's entries; false with *error (German, naming the entry, the
    // field and what is allowed) on malformed input, and then the document is unchanged.
    static bool readStream(QIODevice* source, CZelkoraDoc& doc, QString* error);
};

} // namespace zelkora
