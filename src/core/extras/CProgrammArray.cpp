/*
 * Keeps the program list and its stored form. load() reads the numbered keys and passes each entry
 * to add(), which enforces the limit and fills in command number and tooltip. save() does not
 * write command numbers, so they are derived again from the places on the next load. byCommand()
 * finds the program for a menu command.
 */
#include "CProgrammArray.h"

#include "app/SettingsStore.h"

namespace zelkora {

namespace {

const QString kSection = QStringLiteral("Ini_Prog");

// The index has two digits: "Dateiname" with 3 gives "Dateiname_03".
QString key(const char* name, int index) { return QString::asprintf("%s_%02d", name, index); }

} // namespace

bool CProgrammArray::add(CProgramm program)
{
    if (int(size()) >= kMax)
        return false;
    // 0 means no number yet: with two programs present, the third gets 32791 + 2 = 32793. A number
    // already set is kept.
    if (program.commandId == 0)
        program.commandId = kFirstCommand + int(size());
    if (!program.programPath.isEmpty()) {
        if (program.menuText.isEmpty())
            program.menuText = CProgramm::fileNameOf(program.programPath);
        if (program.tooltip.isEmpty())
            program.tooltip = program.programPath;
    }
    push_back(std::move(program));
    return true;
}

void CProgrammArray::load(const SettingsStore& settings)
{
    clear();
    const int count = settings.readInt(kSection, QStringLiteral("Anzahl"), 0);
    for (int i = 0; i < count; ++i) {
        CProgramm p;
        p.programPath = settings.readString(kSection, key("Dateiname", i));
        p.parameters = settings.readString(kSection, key("Parameter", i));
        p.workingFolder = settings.readString(kSection, key("Arbeitsverzeichnis", i));
        p.menuText = settings.readString(kSection, key("Menutext", i));
        p.tooltip = settings.readString(kSection, key("Tooltip", i));
        // Ends the loop instead of skipping the entry, so later entries are not read even if
        // complete.
        if (p.programPath.isEmpty() || p.menuText.isEmpty())
            break;
        add(std::move(p));
    }
}

void CProgrammArray::save(SettingsStore& settings) const
{
    // The old keys are removed by the old count, which must be read before it is overwritten; a
    // shorter list would otherwise leave entries behind.
    const int old = settings.readInt(kSection, QStringLiteral("Anzahl"), 0);
    for (int i = 0; i < old; ++i) {
        for (const char* name : {"Dateiname", "Parameter", "Arbeitsverzeichnis", "Menutext", "Tooltip"})
            settings.remove(kSection, key(name, i));
    }
    settings.writeInt(kSection, QStringLiteral("Anzahl"), int(size()));
    for (int i = 0; i < int(size()); ++i) {
        const CProgramm& p = at(size_t(i));
        settings.writeString(kSection, key("Dateiname", i), p.programPath);
        settings.writeString(kSection, key("Parameter", i), p.parameters);
        settings.writeString(kSection, key("Arbeitsverzeichnis", i), p.workingFolder);
        settings.writeString(kSection, key("Menutext", i), p.menuText);
        settings.writeString(kSection, key("Tooltip", i), p.tooltip);
    }
}

// The pointer leads into the vector, so it must not be kept across adding, removing or loading
// programs. Null when no program has the number.
const CProgramm* CProgrammArray::byCommand(int commandId) const
{
    for (const CProgramm& p : *this) {
        if (p.commandId == commandId)
            return &p;
    }
    return nullptr;
}

} // namespace zelkora
