#include "ZkatCommand.h"

#include "CliArgs.h"
#include "CliOutput.h"
#include "TableFormat.h"
#include "media/DriveInformation.h"


namespace zelkora {

namespace {

int run(const QStringList& argv)
{
    CliArgs args(argv, {QStringLiteral("format")});
    QString format;
    if (!args.ok(0, 0) || !TableFormat::formatOption(args, &format))
        return 2;
    std::vector<QStringList> rows;
    for (const DriveInformation::Row& r : DriveInformation::collect())
        rows.push_back({r.root, r.typeText, r.busColumn(), r.volumeName, r.fileSystem,
                        r.componentSize, r.serial, r.attributes, r.total, r.free});
    TableFormat::write(DriveInformation::headings(), rows,
                       {false, false, false, false, false, true, true, false, true, true}, format);
    return 0;
}

} // namespace

ZkatCommand drivesCommand()
{
    return {QStringLiteral("drives"),
            QStringLiteral("drives [--format table|csv|json]"),
            QStringLiteral("Laufwerksinformationen"), run};
}

} // namespace zelkora
