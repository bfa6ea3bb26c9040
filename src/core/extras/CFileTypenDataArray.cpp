/*
 * Keeps the table of file types: loads and saves it, edits its rows and decides which extensions
 * are accepted. load() falls back on defaults(), and save() writes the rows under numbered keys
 * that load() reads back. assignCommandIds() has to run before selectAllInMenu() and
 * toggleCommand(), which find rows by their command number; rows appended later have none until it
 * runs again. tick() and isAcceptedType() both treat the menu text as the extension when a row
 * lists no extensions.
 */
#include "CFileTypenDataArray.h"

#include "app/SettingsStore.h"

#include <QStringList>

namespace zelkora {

namespace {

const QString kSection = QString::fromLatin1(SettingsStore::kIniFiletypen);
const QString kCount = QStringLiteral("Anzahl");

// The number is padded to three digits: row 7 is "Filetypen_007".
QString rowKey(int i) { return QStringLiteral("Filetypen_%1").arg(i, 3, 10, QLatin1Char('0')); }

} // namespace

CFileTypenDataArray CFileTypenDataArray::defaults()
{
    struct Row { const char* text; const char* extensions; bool separator; bool selected; const char* tooltip; };
    // A row with empty extensions stands for its own text, so only rows that differ from this,
    // such as MPG with MPEG, list them.
    static const Row rows[] = {
        {"AVI", "", false, true, ""},  {"DVD", "DVD", false, false, "DVD Verzeichnis"},
        {"FLV", "", false, true, ""},  {"MOV", "", false, true, ""},
        {"MP4", "", false, true, ""},  {"MPG", "MPG;MPEG", false, true, ""},
        {"MTS", "", false, true, ""},  {"WMV", "", false, true, ""},
        {"M4V", "", false, true, ""},  {"", "", true, false, ""},
        {"MP3", "", false, false, ""}, {"WAV", "", false, false, ""},
        {"WMA", "", false, false, ""}, {"", "", true, false, ""},
        {"BMP", "", false, false, ""}, {"GIF", "", false, false, ""},
        {"ICO", "", false, false, ""}, {"JPG", "", false, false, ""},
        {"PNG", "", false, false, ""},
    };
    CFileTypenDataArray table;
    for (const Row& r : rows) {
        CFileTypenData d;
        d.menuText = QString::fromLatin1(r.text);
        d.extensions = QString::fromLatin1(r.extensions);
        d.separator = r.separator;
        d.selected = r.selected;
        d.tooltip = QString::fromLatin1(r.tooltip);
        table.push_back(d);
    }
    return table;
}

void CFileTypenDataArray::load(const SettingsStore& settings)
{
    clear();
    const int count = settings.readInt(kSection, kCount, 0);
    for (int i = 0; i < count; ++i) {
        const QString value = settings.readString(kSection, rowKey(i));
        if (!value.isEmpty())
            push_back(CFileTypenData::fromSetting(value));
    }
    // A table saved with no rows therefore comes back as the defaults.
    if (count == 0)
        *this = defaults();
}

void CFileTypenDataArray::save(SettingsStore& settings) const
{
    // The stored count is the one record of how many row keys exist, so the old rows go before it
    // is overwritten. Otherwise going from 19 rows to 10 would leave Filetypen_010 to
    // Filetypen_018 behind.
    const int oldCount = settings.readInt(kSection, kCount, 0);
    for (int i = 0; i < oldCount; ++i)
        settings.remove(kSection, rowKey(i));
    settings.writeInt(kSection, kCount, int(size()));
    for (size_t i = 0; i < size(); ++i)
        settings.writeString(kSection, rowKey(int(i)), at(i).toSetting());
}

// Give the extension without its dot; unlike isAcceptedType(), this takes it as it is. The first
// matching row decides the answer.
bool CFileTypenDataArray::tick(const QString& extension)
{
    const QString ext = extension.toUpper();
    if (ext.isEmpty())
        return false;
    for (CFileTypenData& row : *this) {
        const QStringList exts = row.extensions.isEmpty() ? QStringList{row.menuText}
                                                          : row.extensions.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        if (row.separator || !exts.contains(ext))
            continue;
        // isAcceptedType() wants both flags, so both are set, and a row that was ticked but not
        // active counts as changed.
        const bool changed = !row.selected || !row.active;
        row.selected = true;
        row.active = true;
        return changed;
    }
    CFileTypenData row;
    row.menuText = ext;
    row.extensions = ext;
    row.selected = true;
    push_back(row);
    return true;
}

bool CFileTypenDataArray::isAcceptedType(const QString& extension) const
{
    qsizetype start = 0;
    while (start < extension.size() && extension.at(start) == QLatin1Char('.'))
        ++start;
    const QString ext = extension.mid(start).toUpper();
    // Without this, a file with no extension would match the blank, ticked row that appendNewRow()
    // adds.
    if (ext.isEmpty())
        return false;
    for (const CFileTypenData& row : *this) {
        if (!row.selected || !row.active)
            continue;
        if (!row.extensions.isEmpty()) {
            if (row.extensions.toUpper().split(QLatin1Char(';')).contains(ext))
                return true;
        } else if (row.menuText.toUpper() == ext) {
            return true;
        }
    }
    return false;
}

void CFileTypenDataArray::assignCommandIds()
{
    int next = kFirstCommand;
    // Numbers run on without gaps: an active row, a separator and another active row get 5000, 0
    // and 5001.
    for (CFileTypenData& row : *this)
        row.commandId = (row.active && !row.separator) ? next++ : 0;
}

void CFileTypenDataArray::selectAllInMenu(bool selected)
{
    for (CFileTypenData& row : *this) {
        if (row.commandId != 0)
            row.selected = selected;
    }
}

bool CFileTypenDataArray::toggleCommand(int commandId)
{
    // The range check also turns away 0, which rows without a menu item share.
    if (commandId < kFirstCommand || commandId > kLastCommand)
        return false;
    for (CFileTypenData& row : *this) {
        if (row.commandId == commandId) {
            row.selected = !row.selected;
            return true;
        }
    }
    return false;
}

bool CFileTypenDataArray::appendMissingDefaults()
{
    bool appended = false;
    for (const CFileTypenData& d : defaults()) {
        // The search covers rows appended in earlier rounds too. Separators have empty text, so at
        // most one is added, and none if the table already has a row with empty text.
        const bool present = std::any_of(begin(), end(), [&](const CFileTypenData& row) {
            return row.menuText.compare(d.menuText, Qt::CaseInsensitive) == 0;
        });
        if (!present) {
            push_back(d);
            appended = true;
        }
    }
    return appended;
}

std::vector<int> CFileTypenDataArray::moveUp(const std::vector<int>& selected)
{
    std::vector<int> now;
    // Marking rows by index drops duplicates and indexes outside the table.
    std::vector<char> isSelected(size(), 0);
    for (int r : selected) {
        if (r >= 0 && size_t(r) < size())
            isSelected[size_t(r)] = 1;
    }
    for (size_t r = 0; r < size(); ++r) {
        if (!isSelected[r])
            continue;
        // A row moves only into a place that is not held by a selected row that stayed.
        if (r > 0 && !isSelected[r - 1]) {
            std::swap((*this)[r], (*this)[r - 1]);
            // The mark moves with its row and frees the place for the next one: rows 2 and 3
            // become 1 and 2. With 0, 1 and 3 selected, 0 and 1 stay and 3 moves to 2.
            std::swap(isSelected[r], isSelected[r - 1]);
            now.push_back(int(r - 1));
        } else {
            now.push_back(int(r));
        }
    }
    return now;
}

std::vector<int> CFileTypenDataArray::moveDown(const std::vector<int>& selected)
{
    std::vector<int> now;
    std::vector<char> isSelected(size(), 0);
    for (int r : selected) {
        if (r >= 0 && size_t(r) < size())
            isSelected[size_t(r)] = 1;
    }
    // Runs from the end, so a lower selected row finds the place its neighbour has just left. Of
    // five rows with 2 and 4 selected, 4 stays and 2 moves to 3.
    for (size_t i = size(); i-- > 0;) {
        if (!isSelected[i])
            continue;
        if (i + 1 < size() && !isSelected[i + 1]) {
            std::swap((*this)[i], (*this)[i + 1]);
            std::swap(isSelected[i], isSelected[i + 1]);
            // Inserting at the front keeps the result ascending although the walk goes downwards.
            now.insert(now.begin(), int(i + 1));
        } else {
            now.insert(now.begin(), int(i));
        }
    }
    return now;
}

void CFileTypenDataArray::removeRows(const std::vector<int>& selected)
{
    std::vector<int> rows = selected;
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // Highest index first, so an erase does not shift the rows still to go. Duplicates had to be
    // dropped, or the second erase would take the row that moved up.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        if (*it >= 0 && size_t(*it) < size())
            erase(begin() + *it);
    }
}

void CFileTypenDataArray::appendNewRow()
{
    CFileTypenData row;
    row.active = true;
    row.selected = true;
    push_back(row);
}

} // namespace zelkora
