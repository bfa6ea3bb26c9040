#include "ZkatCommand.h"

#include "CliArgs.h"
#include "CliOutput.h"
#include "persistence/ProjectJson.h"
#include "persistence/ProjectReader.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace zelkora {

namespace {

// The JSON of one entry, indented to sit inside the "entries" list.
QByteArray indentedEntry(const QJsonObject& entry)
{
    const QByteArray text = QJsonDocument(entry).toJson(QJsonDocument::Indented);
    const QByteArray indent(8, ' ');
    QByteArray out;
    out.reserve(text.size() * 3 / 2);
    out += indent;
    qsizetype from = 0;
    for (qsizetype nl = text.indexOf('\n'); nl >= 0 && nl + 1 < text.size(); nl = text.indexOf('\n', from)) {
        out.append(text.constData() + from, nl + 1 - from);
        out += indent;
        from = nl + 1;
    }
    out.append(text.constData() + from, text.size() - from);
    out.chop(1); // the last line break
    return out;
}

// Streams the dump entry by entry: a catalogue of any size needs the memory of one entry.
int run(const QStringList& argv)
{
    CliArgs args(argv, {});
    if (!args.ok(1, 1))
        return 2;
    ProjectReader reader;
    if (!reader.open(args.positional[0])) {
        CliOutput::err(reader.errorText());
        return 1;
    }
    CliOutput output;
    output.write(QByteArrayLiteral("{\n    \"listVersion\": ") + QByteArray::number(reader.listVersion())
                 + ",\n    \"entries\": [");
    int32_t version = 0;
    bool first = true;
    while (auto e = reader.next(&version)) {
        QJsonObject o = ProjectJson::entryToJson(*e);
        o["entryVersion"] = version;
        if (!output.write((first ? "\n" : ",\n") + indentedEntry(o)))
            break;
        first = false;
    }
    if (reader.failed()) {
        CliOutput::err(reader.errorText());
        return 1;
    }
    output.write(first ? "]\n}\n" : "\n    ]\n}\n");
    if (!output.write({})) {
        CliOutput::err(output.errorText());
        return 1;
    }
    return 0;
}

} // namespace

ZkatCommand dumpCommand()
{
    return {QStringLiteral("dump"),
            QStringLiteral("dump PROJEKT"),
            QStringLiteral("alle gespeicherten Felder als JSON"), run};
}

} // namespace zelkora
