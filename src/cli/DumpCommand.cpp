#include "ZkatCommand.h"

#include "CliArgs.h"
#include "CliOutput.h"
#include "persistence/JsonText.h"
#include "persistence/ProjectJson.h"
#include "persistence/ProjectReader.h"


namespace zelkora {

namespace {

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
    // Each entry sits two levels deep, in the list "entries" of the outer object.
    JsonText json(2);
    while (auto e = reader.next(&version)) {
        // The writer separates the entries itself; the first one starts a line of its own.
        if (first)
            json.bytes() += '\n';
        ProjectJson::writeEntry(json, *e, &version);
        first = false;
        if (json.bytes().size() >= 64 * 1024 && !output.write(json.take()))
            break;
    }
    output.write(json.take());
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
