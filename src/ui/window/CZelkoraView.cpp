/*
 * Runs the catalogue list: showing, marking, sorting, searching, adding and removing the entries
 * of the document. The document owns the entries in allEntries, and an index in its shownEntries
 * is a row number here, so code that changes shownEntries must tell the model before rows are used
 * again. Marks made by the user reach the panes as broadcasts from onSelectionChanged(); methods
 * that mark rows themselves set m_suppressItemNotifications and leave it to one broadcast
 * afterwards. Rows added or removed here become undo steps when a history is set. Work that takes
 * long goes to the job runner, or runs in place when there is none.
 */
#include "CZelkoraView.h"

#include "history/EntrySetStep.h"
#include "history/UndoHistory.h"
#include "model/GermanNumbers.h"

#include "playback/PlaylistCursor.h"

#include "platform/LocalPath.h"
#include "app/StringTable.h"
#include "CatalogListModel.h"
#include "CatalogMimeData.h"
#include "CatalogRowDelegate.h"
#include "media/AddFilesCommands.h"
#include "CatalogTableView.h"
#include "extras/CFileTypenDataArray.h"
#include "persistence/ClipboardFormat.h"
#include "media/ExistenceJob.h"
#include "media/FileDropList.h"
#include "media/FolderWalkJob.h"
#include "jobs/JobThread.h"
#include "widgets/JobRunner.h"
#include "CDlgDelete.h"
#include "search/CDlgSuchen.h"
#include "jobs/JobThread.h"
#include "FileManagerBridge.h"
#include "app/SettingsStore.h"
#include "media/ListRefresh.h"
#include "model/CZelkoraDoc.h"
#include "model/Broadcaster.h"
#include "catalog/EntryRemoval.h"
#include "catalog/ListColumns.h"
#include "widgets/Prompt.h"
#include "catalog/CatalogRows.h"
#include "widgets/CommandIds.h"
#include "widgets/CommandTable.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QDrag>
#include <unordered_set>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QUrl>
#include <QTableView>
#include <QVBoxLayout>
#include <unordered_set>
#include <algorithm>

namespace zelkora {

namespace {

// Rows of a selection as sorted, merged [top, bottom] ranges.
std::vector<std::pair<int, int>> mergedRanges(const QItemSelection& selection)
{
    // A selection may hold its ranges in any order and overlapping; merging makes a row count
    // once. Ranges [5,7], [1,2] and [2,3] are sorted to [1,2], [2,3], [5,7] and become [1,3] and
    // [5,7].
    std::vector<std::pair<int, int>> ranges;
    for (const QItemSelectionRange& r : selection)
        ranges.emplace_back(r.top(), r.bottom());
    std::sort(ranges.begin(), ranges.end());
    std::vector<std::pair<int, int>> merged;
    for (const auto& r : ranges) {
        // The + 1 also joins direct neighbours, such as [1,2] and [3,4]. max() keeps the larger
        // end when a range lies inside the one before: [1,9] followed by [2,3] stays [1,9].
        if (!merged.empty() && r.first <= merged.back().second + 1)
            merged.back().second = std::max(merged.back().second, r.second);
        else
            merged.push_back(r);
    }
    return merged;
}

} // namespace

CZelkoraView::CZelkoraView(CZelkoraDoc& doc, Broadcaster& frame, SettingsStore& settings, CommandTable& commands,
                           QWidget* parent)
    : QWidget(parent), m_doc(doc), m_frame(frame), m_settings(settings), m_commands(commands),
      m_list(new CatalogTableView(this)),
      m_model(new CatalogListModel(doc, this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);

    m_list->setObjectName(QStringLiteral("catalogList"));
    // Creates the selection model, so it has to come before the connection to selectionChanged
    // below.
    m_list->setModel(m_model);
    m_list->setItemDelegate(new CatalogRowDelegate(m_list));
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setShowGrid(true);
    m_list->setWordWrap(false);
    m_list->setTextElideMode(Qt::ElideRight);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setContextMenuPolicy(Qt::DefaultContextMenu);
    m_list->verticalHeader()->hide();
    // Uniform rows: the list never measures 100,000 rows to lay them out.
    m_list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_list->verticalHeader()->setDefaultSectionSize(m_list->fontMetrics().height() + 8);
    QHeaderView* header = m_list->horizontalHeader();
    header->setSectionsMovable(true);
    header->setSortIndicatorShown(true);
    header->setSectionsClickable(true);
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Section -1 means that no column shows the arrow until the first sort.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    // A width the user drags is kept (and stored with the column order); the program's own
    // sizing leaves it alone.
    connect(header, &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        // The methods that size columns for the program set this flag, so that their widths are
        // not stored as the user's.
        if (!m_sizingColumns)
            m_userWidths.insert(column, width);
    });
    // A click on the column already sorted by turns the direction round; another column starts
    // ascending.
    connect(header, &QHeaderView::sectionClicked, this, [this](int column) {
        sort(column, column == m_sortColumn ? !m_sortAscending : true);
    });
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected, const QItemSelection&) { onSelectionChanged(selected); });
    // Both are watched because key events arrive at the list itself, while the context menu event
    // goes to its viewport.
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);
    // The rows of the entries are looked up again after any change of the rows.
    const auto forgetRows = [this] { m_rowOf.clear(); };
    // m_rowOf remembers the row of an entry for entryChanged(); after a sort, a reset or new rows
    // its numbers no longer fit.
    connect(m_model, &QAbstractItemModel::modelReset, this, forgetRows);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, forgetRows);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, forgetRows);
    connect(m_model, &QAbstractItemModel::layoutChanged, this, forgetRows);
    connect(m_list, &CatalogTableView::dropped, this, [this](const QMimeData* data) {
        // What was dropped is this window's work now: it comes to the front.
        window()->raise();
        window()->activateWindow();
        acceptDrop(data);
    });

    // The list's commands join the main window's table; their keys work while the list has
    // the focus, as in every list of the desktop.
    const auto add = [this](int id, std::function<void()> handler, CommandTable::Predicate enabled,
                            const QKeySequence& key = {}) {
        QAction* a = m_commands.add(id, QString(), std::move(handler), std::move(enabled));
        // With this context the key works while the list or a child of it has the focus, and for
        // that the action has to be added to the list. Actions without a key are not added.
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            m_list->addAction(a);
        }
    };
    // The predicates run on each refresh of the command table, so they stay cheap: markedCount()
    // adds up ranges and does not walk through the rows.
    const auto anyRow = [this] { return m_model->rowCount() > 0; };
    const auto anyMarked = [this] { return markedCount() > 0; };
    // Modes of markRows(): 1 marks all rows, 2 clears the marks, 3 inverts them. With an empty
    // list 0 equals 0, so the command is disabled.
    add(cmd::MarkAll, [this] { markRows(1); },
        [this] { return markedCount() != m_model->rowCount(); }, QKeySequence(Qt::CTRL | Qt::Key_M));
    add(cmd::UnmarkAll, [this] { markRows(2); }, anyMarked,
        QKeySequence(Qt::CTRL | Qt::Key_D));
    add(cmd::InvertMarks, [this] { markRows(3); }, anyRow,
        QKeySequence(Qt::CTRL | Qt::Key_T));
    add(cmd::RemoveMarked, [this] { removeMarkedRows(); },
        anyMarked, QKeySequence(Qt::Key_Delete));
    // Whether the file exists is asked only when a menu that offers the command opens.
    add(cmd::ShowInFileManager, [this] { showMarkedInFileManager(); }, [this] { return markedCount() == 1; });
    add(cmd::CopyCell, [this] {
        // From the keyboard the cell under the mouse pointer is meant; from the menu the cell
        // that was right-clicked.
        if (!qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            m_contextPoint = QCursor::pos();
        copyCellAt(m_contextPoint);
    }, anyRow, QKeySequence(Qt::CTRL | Qt::Key_C));
    // Ctrl+S is also "Speichern" of the main window: the key is caught before the shortcuts run
    // (see eventFilter), so the menu only names it.
    add(cmd::ShowOnlyMarked, [this] { showOnlyMarked(); }, anyMarked);
    // A menu shows what follows the tab in the place of the shortcut, without a key being
    // registered.
    action(cmd::ShowOnlyMarked)->setText(action(cmd::ShowOnlyMarked)->text() + QLatin1Char('\t')
                                         + QKeySequence(Qt::CTRL | Qt::Key_S).toString(QKeySequence::NativeText));
    // Whenever the list shows fewer rows than the project has (after a search too).
    add(cmd::ShowAll, [this] { showAll(); }, [this] { return CatalogRows::anyHidden(m_doc); });
    updateActions();
}

// The header is a child widget and is deleted after this body, so its order can still be read
// here.
CZelkoraView::~CZelkoraView() { saveColumnOrder(); }

// A null pointer stands for a separator; whoever builds a menu from the list has to turn it into
// one, as eventFilter() does.
QList<QAction*> CZelkoraView::contextMenuActions() const
{
    return {action(cmd::MarkAll),      action(cmd::UnmarkAll), action(cmd::InvertMarks), nullptr,
            action(cmd::RemoveMarked), nullptr,                action(cmd::ShowInFileManager),
            action(cmd::CopyCell),     nullptr,                action(cmd::ShowOnlyMarked),
            action(cmd::ShowAll)};
}

// Until setFileTypes() has given a table, the defaults apply; they are built once, on first use.
const CFileTypenDataArray& CZelkoraView::fileTypes() const
{
    static const CFileTypenDataArray defaults = CFileTypenDataArray::defaults();
    return m_fileTypes ? *m_fileTypes : defaults;
}

// Called here after changes to rows or marks, because the main window's own update comes only in a
// later turn of the event loop. It sends no broadcast, so onBroadcast() can call it without
// starting a loop.
void CZelkoraView::updateActions()
{
    m_commands.refresh();
    // Only a catalogue without any entry gets the hint: a search that shows nothing is no
    // reason to add videos.
    // Nor does a project whose entries are still being read.
    const bool reading = m_reading && m_reading->isRunning();
    m_list->setEmptyHint(m_doc.allEntries.empty() && !reading ? AddFilesCommands::emptyListHint() : QString());
}

// The refresh has to come first, since it would enable the command again by its predicate. The
// disk is asked for exactly one marked row, and the result holds until the next refresh.
void CZelkoraView::updateFileActions()
{
    updateActions();
    const std::vector<int> rowsMarked = markedRows();
    if (rowsMarked.size() == 1 && !LocalPath::exists(m_model->entry(rowsMarked.front())->fullPath()))
        action(cmd::ShowInFileManager)->setEnabled(false);
}

QAction* CZelkoraView::action(int id) const
{
    return m_commands.action(id);
}

void CZelkoraView::sizeColumnsToHeaders()
{
    QHeaderView* header = m_list->horizontalHeader();
    // Keeps sectionResized from recording these widths as the user's; the old value returns when
    // the method ends.
    const QScopedValueRollback sizing(m_sizingColumns, true);
    for (int c = 0; c < ListColumns::Count; ++c)
        header->resizeSection(c, m_userWidths.value(c, header->fontMetrics().horizontalAdvance(ListColumns::title(c)) + 24));
}

// Puts a newly opened or emptied project into the list. With reading set, a thread is still
// filling the document and expected is the number of entries to come; without it the entries are
// already there.
void CZelkoraView::initialUpdate(JobThread* reading, int expected)
{
    m_reading = reading;
    m_doc.refreshDriveList();
    m_frame.broadcast(Msg::ZELKORA_RESET_DLG);
    // Not on the first call: the stored order has not been restored yet, and saving now would
    // overwrite it with the default one.
    if (m_initialized)
        saveColumnOrder();
    m_initialized = true;
    // Emptied before the reset, so that the list shows no rows of the former project while the
    // search dialog is open.
    m_doc.shownEntries.clear();
    m_model->reset();
    sizeColumnsToHeaders();
    for (const auto& e : m_doc.allEntries)
        e->hidden = 0;
    // The hint of an empty catalogue goes before the search dialog shows over the list.
    updateActions();
    // The search dialog decides which entries of the opened project become rows.
    if (reading ? expected > 0 : !m_doc.allEntries.empty())
        searchDialog(reading, expected);
    else if (reading)
        waitForReading(reading);
    // Whether the files exist is looked up on a worker: rows turn red as the check goes, and a
    // project on a slow share opens at once.
    if (m_existence)
        m_existence->cancel();
    // Comes after the search dialog, because startExistenceTest() hands over the entries that are
    // shown at that moment.
    if (!m_doc.allEntries.empty() && m_settings.readInt(QString::fromLatin1(SettingsStore::kIni),
                                                        QString::fromLatin1(SettingsStore::kTestAufExistenz), 1))
        m_existence = startExistenceTest(false);
    m_model->reset();
    // Must precede autoSizeColumns(), which leaves out the columns whose stored widths are loaded
    // here.
    restoreColumnOrder();
    sort(ListColumns::FileName, true);
    autoSizeColumns();
    updateActions();
}

// Stores the columns from left to right by their logical numbers, such as "2;0;1;", and the user's
// widths as pairs, such as "0:180;3:95;" for 180 pixels in column 0 and 95 in column 3.
void CZelkoraView::saveColumnOrder()
{
    QHeaderView* header = m_list->horizontalHeader();
    // A header without columns would otherwise replace the stored order with an empty one.
    if (header->count() == 0)
        return;
    QString order;
    for (int visual = 0; visual < header->count(); ++visual)
        order += QString::number(header->logicalIndex(visual)) + QLatin1Char(';');
    m_settings.writeString(QString::fromLatin1(SettingsStore::kIni),
                           QString::fromLatin1(SettingsStore::kColumnOrder), order);
    QString widths;
    for (auto it = m_userWidths.cbegin(); it != m_userWidths.cend(); ++it)
        widths += QStringLiteral("%1:%2;").arg(it.key()).arg(it.value());
    m_settings.writeString(QString::fromLatin1(SettingsStore::kIni), QString::fromLatin1(SettingsStore::kColumnWidths), widths);
}

void CZelkoraView::restoreColumnOrder()
{
    {
        const QScopedValueRollback sizing(m_sizingColumns, true);
        const QString widths = m_settings.readString(QString::fromLatin1(SettingsStore::kIni), QString::fromLatin1(SettingsStore::kColumnWidths));
        // "3:95" sets column 3 to 95 pixels. A width that is no number reads as 0 and is refused,
        // as is a column outside the table.
        for (const QString& part : widths.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const int column = part.section(QLatin1Char(':'), 0, 0).toInt();
            const int width = part.section(QLatin1Char(':'), 1, 1).toInt();
            if (column >= 0 && column < ListColumns::Count && width > 0) {
                m_userWidths.insert(column, width);
                m_list->horizontalHeader()->resizeSection(column, width);
            }
        }
    }
    const QString value = m_settings.readString(QString::fromLatin1(SettingsStore::kIni),
                                                QString::fromLatin1(SettingsStore::kColumnOrder));
    QList<int> order;
    for (const QString& part : value.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (order.size() == ListColumns::Count)
            break;
        order.append(part.trimmed().toInt());
    }
    if (order.isEmpty())
        return;
    // Only a complete permutation can be applied; anything else keeps the current order.
    QList<int> sorted = order;
    // Sorted, a valid order reads 0, 1, 2 and so on. With 0;0;2 position 1 holds 0 and the order
    // is refused; a list that is too short gives -1 at its end and is refused as well.
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < ListColumns::Count; ++i) {
        if (sorted.value(i, -1) != i)
            return;
    }
    QHeaderView* header = m_list->horizontalHeader();
    // Filled from the left, so a later move does not disturb the places already set. For 2;0;1
    // column 2 moves to the front, which leaves 2, 0, 1, and the next two steps find their columns
    // in place.
    for (int visual = 0; visual < order.size(); ++visual)
        header->moveSection(header->visualIndex(order[visual]), visual);
}

// Appends one entry as the last row, marks it and widens columns that are too narrow for it. It
// sends no broadcast and does not set the modified flag; the callers do that.
void CZelkoraView::addEntry(std::unique_ptr<CListData> entry)
{
    CListData* e = CatalogRows::append(m_doc, std::move(entry));
    const int row = int(m_doc.shownEntries.size()) - 1;
    // While several entries are being added, this points to the caller's vector, which later makes
    // up one undo step.
    if (m_adding)
        m_adding->push_back(e);
    // The model must know the row before it can be selected.
    m_model->rowsAppended(row, row);
    m_suppressItemNotifications = true;
    m_list->selectionModel()->select(m_model->index(row, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    m_suppressItemNotifications = false;
    QHeaderView* header = m_list->horizontalHeader();
    const QFontMetrics fm = m_list->fontMetrics();
    // Measures the new row alone and only widens, so adding many files does not measure the whole
    // list again and again.
    for (int c = 0; c < ListColumns::Count; ++c) {
        const int needed = CatalogRowDelegate::cellWidth(fm, ListColumns::cellText(*e, c));
        if (header->sectionSize(c) < needed)
            header->resizeSection(c, needed);
    }
}

// A hint other than the two kinds is ignored and leaves the project unmodified.
void CZelkoraView::addPath(const QString& path, int hint)
{
    if (hint != MediaFile && hint != DvdFolder)
        return;
    addEntry(hint == MediaFile ? m_doc.createFileEntry(path) : m_doc.createDvdEntry(path));
    m_doc.setModifiedFlag(true);
}

// Column, direction and arrow are set even when there are too few rows to sort, so the next click
// on the header turns the right direction round. The broadcast goes out in that case too.
void CZelkoraView::sort(int column, bool ascending)
{
    if (column < 0 || column >= ListColumns::Count)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_list->horizontalHeader()->setSortIndicator(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    m_sortColumn = column;
    m_sortAscending = ascending;
    if (m_doc.shownEntries.size() > 1) {
        // The marks and the current row are carried along by the model.
        m_suppressItemNotifications = true;
        m_model->sort(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
        m_suppressItemNotifications = false;
        m_list->viewport()->update();
    }
    QApplication::restoreOverrideCursor();
    m_frame.broadcast(Msg::ZELKORA_LISTE_CHANGE);
}

// The rows come in ascending order without duplicates. Callers rely on it: front() is the topmost
// marked row, and setMarkedRows() joins neighbouring numbers.
std::vector<int> CZelkoraView::markedRows() const
{
    std::vector<int> rows;
    for (const auto& [top, bottom] : mergedRanges(m_list->selectionModel()->selection())) {
        for (int r = top; r <= bottom; ++r)
            rows.push_back(r);
    }
    return rows;
}

// Adds up the ranges without listing the rows: [2,4] and [7,7] give 3 + 1 = 4.
int CZelkoraView::markedCount() const
{
    int count = 0;
    for (const auto& [top, bottom] : mergedRanges(m_list->selectionModel()->selection()))
        count += bottom - top + 1;
    return count;
}

// Replaces all marks and tells the panes nothing; callers broadcast once they are done. An empty
// vector clears the marks.
void CZelkoraView::setMarkedRows(const std::vector<int>& rows)
{
    QItemSelection selection;
    const int last = ListColumns::Count - 1;
    for (size_t i = 0; i < rows.size();) {
        size_t j = i;
        // Joins consecutive rows into one range: 2, 3, 4, 7 become [2,4] and [7,7]. Marking a
        // large list thus costs a few ranges and not one for each row.
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1)
            ++j;
        selection.select(m_model->index(rows[i], 0), m_model->index(rows[j], last));
        i = j + 1;
    }
    m_suppressItemNotifications = true;
    m_list->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    m_suppressItemNotifications = false;
    updateActions();
}

// The panes show a single entry, so with no marked row or several of them a null entry is sent,
// which empties them.
void CZelkoraView::broadcastCurrentEntry()
{
    CListData* single = nullptr;
    if (markedCount() == 1)
        single = m_model->entry(markedRows().front());
    m_frame.broadcast(Msg::ZELKORA_LISTE_TO_DLG, single);
    m_frame.broadcast(Msg::ZELKORA_LISTE_MARK, single);
}

void CZelkoraView::markRows(int mode)
{
    const int rows = m_model->rowCount();
    if (rows > 0) {
        // One range over the whole table is enough, however many rows there are.
        const QItemSelection all(m_model->index(0, 0), m_model->index(rows - 1, ListColumns::Count - 1));
        m_suppressItemNotifications = true;
        if (mode == 1)
            m_list->selectionModel()->select(all, QItemSelectionModel::Select);
        else if (mode == 2)
            m_list->selectionModel()->clearSelection();
        else
            m_list->selectionModel()->select(all, QItemSelectionModel::Toggle);
        m_suppressItemNotifications = false;
    }
    // Sent once for the whole change, and with an empty list too, so that the panes do not keep an
    // entry that is gone.
    broadcastCurrentEntry();
    updateActions();
}

void CZelkoraView::onSelectionChanged(const QItemSelection& selected)
{
    // Counted also while notifications rest (Strg+M marks without telling each row).
    const int marked = markedCount();
    // With rows 3 and 5 marked, Ctrl and a click on 5 leave row 3: selected is empty, but before
    // is 2, so row 3 is still sent to the panes.
    const int before = m_lastMarkedCount;
    m_lastMarkedCount = marked;
    if (m_suppressItemNotifications)
        return;
    if (marked != 1) {
        m_frame.broadcast(Msg::ZELKORA_LISTE_TO_DLG);
        m_frame.broadcast(Msg::ZELKORA_LISTE_MARK);
    } else {
        const int row = markedRows().front();
        // A click that leaves one of several marked rows marked selects nothing new, yet the
        // panes, which showed nothing for several rows, must show it now.
        if (selected.contains(m_model->index(row, 0)) || before != 1) {
            m_frame.broadcast(Msg::ZELKORA_LISTE_TO_DLG, m_model->entry(row));
            m_frame.broadcast(Msg::ZELKORA_LISTE_MARK, m_model->entry(row));
        }
    }
    updateActions();
}

void CZelkoraView::showOnlyMarked()
{
    // The panes let go of their entry before the rows change under them.
    m_frame.broadcast(Msg::ZELKORA_RESET_DLG);
    const std::vector<int> marked = CatalogRows::showOnlyMarked(m_doc, markedRows());
    // The reset drops the selection, so the marks have to be set again afterwards, with the new
    // row numbers.
    m_model->reset();
    // The rows that stay were the marked ones; they stay marked, and a single one is shown in
    // the panes again.
    setMarkedRows(marked);
    m_frame.broadcast(Msg::ZELKORA_LISTE_CHANGE);
    broadcastCurrentEntry();
    updateActions();
}

void CZelkoraView::showAll()
{
    const int before = m_model->rowCount();
    // Hidden entries join at the end, so the rows already shown keep their numbers. With 40 rows
    // before and 10 appended, the model is told of rows 40 to 49.
    if (const int appended = CatalogRows::showAll(m_doc))
        m_model->rowsAppended(before, before + appended - 1);
    m_frame.broadcast(Msg::ZELKORA_LISTE_CHANGE);
    updateActions();
}

// Marks a row on behalf of another part of the window, following the usual meaning of Shift and
// Ctrl. The marks change silently and are announced once at the end; a row outside the list is
// ignored.
void CZelkoraView::selectFromOutside(int row, bool shift, bool ctrl)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    QItemSelectionModel* sel = m_list->selectionModel();
    const std::vector<int> marked = markedRows();
    const QModelIndex index = m_model->index(row, 0);
    m_suppressItemNotifications = true;
    bool moveMark = true;
    if (shift && !marked.empty()) {
        // Shift extends the marks from their first row. With rows 4 to 6 marked, row 9 gives 4 to
        // 9, row 5 gives 4 to 5, and row 2, above the first, gives 2 to 6.
        const int first = marked.front();
        const int from = row < first ? row : first;
        const int to = row < first ? marked.back() : row;
        sel->select(QItemSelection(m_model->index(from, 0), m_model->index(to, ListColumns::Count - 1)),
                    QItemSelectionModel::ClearAndSelect);
        sel->setCurrentIndex(m_model->index(to, 0), QItemSelectionModel::NoUpdate);
        moveMark = false;
        sel->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    } else if (ctrl && sel->isRowSelected(row, {})) {
        sel->select(index, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        // Taking a mark away leaves the current row where it was.
        moveMark = false;
    } else if (ctrl) {
        sel->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    } else {
        sel->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // NoUpdate moves the current row without touching the marks set above.
    if (moveMark)
        sel->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    m_suppressItemNotifications = false;
    broadcastCurrentEntry();
    updateActions();
}

bool CZelkoraView::ensureFirstMarkedVisible()
{
    const std::vector<int> marked = markedRows();
    if (marked.empty())
        return false;
    m_list->scrollTo(m_model->index(marked.front(), 0));
    return true;
}

// Returns the thread only when the test runs quietly in the background, so that initialUpdate()
// can cancel it later. In the other two cases the work is done on return and the result is null.
JobThread* CZelkoraView::startExistenceTest(bool modal)
{
    auto job = std::make_shared<ExistenceJob>(m_doc, m_doc.shownEntries);
    job->onBatch = [this] { m_model->allRowsChanged(); };
    if (!m_jobs) {
        job->runHere();
        return nullptr;
    }
    if (modal) {
        m_jobs->runModal(job, QString());
        return nullptr;
    }
    return m_jobs->runQuiet(job);
}

void CZelkoraView::existenceTest() { startExistenceTest(true); }

void CZelkoraView::autoSizeColumns()
{
    QHeaderView* header = m_list->horizontalHeader();
    const QFontMetrics fm = m_list->fontMetrics();
    const QFontMetrics headerFm = header->fontMetrics();
    // Measuring every row of a very large catalogue would take seconds; an even sample of a
    // thousand rows finds the widths that matter (the longest names are measured below), and
    // keeps this to a few hundredths of a second after a million rows were read.
    const int rows = m_model->rowCount();
    const int sample = 1000;
    // Whole-number division: 25,500 rows give step 25 and 1,020 measured rows, while 1,999 rows
    // still give step 1 and are all measured.
    const int step = rows > sample ? rows / sample : 1;
    const QScopedValueRollback sizing(m_sizingColumns, true);
    for (int c = 0; c < ListColumns::Count; ++c) {
        // A width in m_userWidths takes precedence over the contents.
        if (m_userWidths.contains(c))
            continue;
        // Never narrower than now: sorting or a refresh must not cut what was readable.
        int width = std::max(header->sectionSize(c), headerFm.horizontalAdvance(ListColumns::title(c)) + 24);
        for (int r = 0; r < rows; r += step)
            width = std::max(width, CatalogRowDelegate::cellWidth(fm, ListColumns::cellText(*m_model->entry(r), c)));
        // The sample can miss the longest names: those are measured too.
        if (step > 1 && (c == ListColumns::FileName || c == ListColumns::Directory)) {
            // Compares the number of characters, which is cheap, and measures only the longest
            // text in pixels. If all texts are empty, at stays -1 and nothing more is measured.
            qsizetype longest = 0;
            int at = -1;
            for (int r = 0; r < rows; ++r) {
                CListData& e = *m_model->entry(r);
                const qsizetype n = c == ListColumns::FileName ? e.fileName.size() : e.directory.size();
                if (n > longest) {
                    longest = n;
                    at = r;
                }
            }
            if (at >= 0)
                width = std::max(width, CatalogRowDelegate::cellWidth(fm, ListColumns::cellText(*m_model->entry(at), c)));
        }
        header->resizeSection(c, width);
    }
}

bool CZelkoraView::copyCellAt(const QPoint& globalPos)
{
    // The position is in screen coordinates and must be mapped to the viewport. Below the last row
    // or beside the last column there is no valid index, and the user gets a message.
    const QModelIndex index = m_list->indexAt(m_list->viewport()->mapFromGlobal(globalPos));
    if (!index.isValid()) {
        Prompt::inform(this, QMessageBox::Information, StringTable::text(825));
        return false;
    }
    QApplication::clipboard()->setText(index.data(Qt::DisplayRole).toString());
    return true;
}

void CZelkoraView::showMarkedInFileManager()
{
    const std::vector<int> marked = markedRows();
    // Checked again here, because the marks may have changed since the command was enabled.
    if (marked.size() != 1)
        return;
    FileManagerBridge::showItem(m_model->entry(marked.front())->fullPath());
}

std::vector<int> CZelkoraView::columnDisplayOrder() const
{
    std::vector<int> order;
    QHeaderView* header = m_list->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual)
        order.push_back(header->logicalIndex(visual));
    return order;
}

// Goes in step with columnDisplayOrder(), so the same position in both lists means the same
// column.
std::vector<int> CZelkoraView::columnWidthsInDisplayOrder() const
{
    std::vector<int> widths;
    QHeaderView* header = m_list->horizontalHeader();
    for (int column : columnDisplayOrder())
        widths.push_back(header->sectionSize(column));
    return widths;
}

// Lets the user choose what is shown and replaces the rows with the result. Returns false, with
// the rows untouched, after a cancel or when the document has no entries.
bool CZelkoraView::searchDialog(JobThread* reading, int expected)
{
    // While the project is still being read, allEntries does not hold its final number, so the
    // expected one is shown.
    CDlgSuchen::Counts counts{reading ? expected : int(m_doc.allEntries.size()), m_model->rowCount(), markedCount()};
    CDlgSuchen dlg(m_settings, counts, m_doc.title(), this);
    dlg.followReading(reading);
    const int answer = Prompt::exec(dlg);
    // Searching needs the entries; a cancelled or failed reading leaves none to search.
    if (reading)
        waitForReading(reading);
    if (answer != QDialog::Accepted || m_doc.allEntries.empty())
        return false;
    const SearchMatcher matcher(dlg.criteria());
    // Taken before the rows are replaced, because these are row numbers and the search can be
    // given them along with its scope.
    const std::vector<int> marked = markedRows();
    m_frame.broadcast(Msg::ZELKORA_RESET_DLG);
    std::vector<CListData*> found = matcher.run(m_doc, dlg.scope(), marked);
    // shownEntries is exchanged between the two calls, so the table does not read rows that are
    // just being replaced.
    m_model->beginResetRows();
    SearchMatcher::show(m_doc, std::move(found));
    m_model->endResetRows();
    m_frame.broadcast(Msg::ZELKORA_LISTE_CHANGE);
    updateActions();
    return true;
}

void CZelkoraView::waitForReading(JobThread* reading)
{
    // A small project is read by now, and shows no progress window for a blink.
    const QPointer<JobThread> watched(reading);
    // The thread object may be deleted while the wait goes on; the QPointer then turns null. A
    // null pointer from the start also ends the wait here.
    if (!watched || watched->waitFor(100))
        return;
    if (m_jobs)
        m_jobs->waitModal(watched, QString());
    else
        watched->wait();
}

// Takes the marked rows out of the list, with their files too if the dialog says so, and records
// the removal as one undo step. What the step needs (entries, places, current row) is collected
// before the removal.
void CZelkoraView::removeMarkedRows()
{
    const std::vector<int> marked = markedRows();
    if (marked.empty())
        return;
    CDlgDelete dlg(QStringLiteral("Sollen die markierten Zeilen (Anzahl = %1) aus der Liste entfernt werden ?\n"
                                  "Es werden keine Dateien gelöscht !\n")
                       .arg(marked.size()),
                   [this] { return EntryRemoval::withoutTrash(markedEntries()); }, this);
    if (Prompt::exec(dlg) != QDialog::Accepted)
        return;
    m_frame.broadcast(Msg::ZELKORA_RESET_DLG);
    // The removed entries are kept whole in a step, so that "Rückgängig" brings them back
    // with every field, their marks and the current row.
    std::vector<CListData*> markedBefore = markedEntries();
    // What other areas keep of these entries outside the project (storyboards) goes with them.
    m_frame.broadcast(Msg::ZELKORA_ENTRIES_REMOVED, nullptr, &markedBefore);
    // Remembered as an entry and not as a row, since the row numbers change with the removal.
    const QModelIndex currentIndex = m_list->selectionModel()->currentIndex();
    CListData* currentBefore = currentIndex.isValid() ? m_model->entry(currentIndex.row()) : nullptr;
    // The places have to be read while the entries are still in the document.
    std::vector<EntrySetStep::Place> places;
    if (m_history)
        places = EntrySetStep::placesOf(m_doc, markedBefore);
    // With a history, this receives the ownership of the removed entries, so the pointers in
    // markedBefore stay valid after the removal.
    std::vector<std::unique_ptr<CListData>> kept;
    m_model->beginResetRows();
    // Counted beforehand, while the files are still there; 0 when no files are to be deleted.
    const int forGood = dlg.deleteFiles() ? EntryRemoval::withoutTrash(markedBefore) : 0;
    std::vector<TrashCan::Moved> trashed;
    const std::vector<EntryRemoval::Failure> failures =
        EntryRemoval::removeRows(m_doc, marked, dlg.deleteFiles(), m_history ? &kept : nullptr, &trashed);
    // Ends the reset before a message box can open, since the box runs an event loop in which the
    // list may repaint.
    m_model->endResetRows();
    if (m_history && !kept.empty()) {
        const QString rows = GermanNumbers::counted(qint64(kept.size()), "Zeile", "Zeilen");
        // Three rows give "Entfernen (3 Zeilen)". A file that was deleted for good decides the
        // wording even if others went to the trash, because undo cannot bring that one back.
        QString name = QStringLiteral("Entfernen (%1)").arg(rows);
        if (forGood > 0)
            name = QStringLiteral("Entfernen (%1; gelöschte Dateien kommen nicht zurück)").arg(rows);
        else if (!trashed.empty())
            name = QStringLiteral("Entfernen (%1; Dateien aus dem Papierkorb zurück)").arg(rows);
        // The step takes over the entries. Moving the unique pointers does not move the objects,
        // so the marked and current pointers stored below still point to them.
        auto step = std::make_unique<EntrySetStep>(name, EntrySetStep::Removed, std::move(places), std::move(kept));
        step->setTrashed(std::move(trashed));
        step->markedBefore = markedBefore;
        step->currentBefore = currentBefore;
        m_history->push(std::move(step));
    }
    for (const EntryRemoval::Failure& f : failures)
        Prompt::warn(this, QStringLiteral("%1\n\n%2").arg(QDir::toNativeSeparators(f.path), f.reason));
    // Clears what is left of the marks and sends the panes an empty entry.
    markRows(2);
    m_frame.broadcast(Msg::ZELKORA_LISTE_CHANGE);
}

std::vector<CListData*> CZelkoraView::markedEntries() const
{
    std::vector<CListData*> entries;
    for (int r : markedRows())
        entries.push_back(m_model->entry(r));
    return entries;
}

void CZelkoraView::dragMarked(QObject* source)
{
    std::vector<CListData*> entries = markedEntries();
    if (entries.empty())
        return;
    auto* drag = new QDrag(source);
    drag->setMimeData(new CatalogMimeData(std::move(entries)));
    // Set just for the length of exec(), which returns when the drag is over.
    m_list->setDragSource(true);
    drag->exec(Qt::CopyAction);
    m_list->setDragSource(false);
}

// Takes entries in the catalogue's own format, or else local files and folders. Data that carries
// both counts as catalogue entries. True means that the drop was handled, even if no row came of
// it.
bool CZelkoraView::acceptDrop(const QMimeData* data)
{
    if (!data)
        return false;
    // What is dropped while the opened project is still read joins it once it is there: added
    // now, it would be taken for part of the file, or go with a cancelled opening.
    if (m_reading && m_reading->isRunning())
        waitForReading(m_reading);
    if (data->hasFormat(ClipboardFormat::mimeType())) {
        // addEntry() marks what it adds, so after this exactly the new rows are marked.
        setMarkedRows({});
        std::vector<std::unique_ptr<CListData>> entries = ClipboardFormat::read(data->data(ClipboardFormat::mimeType()));
        const bool any = !entries.empty();
        std::vector<CListData*> added;
        // Points to a local vector and has to be null again before that goes out of scope.
        m_adding = &added;
        for (auto& e : entries)
            addEntry(std::move(e));
        m_adding = nullptr;
        pushAdded(added, QStringLiteral("Einfügen"));
        if (any) {
            m_doc.setModifiedFlag(true);
            m_list->setFocus();
        }
        m_frame.broadcast(Msg::ZELKORA_LISTE_CHANGE);
        m_frame.broadcast(Msg::ZELKORA_LISTE_TO_DLG, markedCount() == 1 ? m_model->entry(markedRows().front()) : nullptr);
        updateActions();
        return true;
    }
    if (!data->hasUrls())
        return false;
    QStringList items;
    // Addresses that are not local files are passed over.
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            items.append(LocalPath::fromUrl(url));
    }
    const Added added = addPaths(items);
    // With a project among the files, addPaths() has already sent projectDropped, and the new rows
    // are not announced as well.
    if (added.projectToOpen.isEmpty())
        Q_EMIT filesAdded(added);
    return true;
}

// Adds the files and DVD folders found below the paths and reports what was added, what was left
// out and why. The rows come in through addPath() as the walk reports them, and form a single undo
// step at the end.
CatalogList::Added CZelkoraView::addPaths(const QStringList& paths)
{
    Added added;
    setMarkedRows({});
    // Folders are walked on a worker with a count of what was found; after a cancel nothing is
    // added.
    auto walk = std::make_shared<FolderWalkJob>(paths, fileTypes());
    walk->onAdd = [this](const QString& path, bool isDvd) { addPath(path, isDvd ? DvdFolder : MediaFile); };
    // A folder dropped again brings only what is new in it, unless the user asks for the rest.
    walk->skipKnownIn(&m_doc);
    // Stays set until after the question below, so that files added on the user's wish belong to
    // the same undo step.
    m_adding = &added.entries;
    if (m_jobs)
        m_jobs->runModal(walk, QString());
    else
        walk->runHere();
    if (const auto& known = walk->result().alreadyKnown; !known.empty()) {
        Prompt::Request ask;
        ask.icon = QMessageBox::Question;
        ask.text = FileDropList::alreadyKnownText(int(known.size()))
                   + QStringLiteral("\n\nSollen sie trotzdem noch einmal aufgenommen werden?");
        ask.buttons = QMessageBox::Yes | QMessageBox::No;
        // Enter alone does not add the files a second time.
        ask.defaultButton = QMessageBox::No;
        ask.buttonTexts = {{QMessageBox::Yes, QStringLiteral("Trotzdem aufnehmen")},
                           {QMessageBox::No, QStringLiteral("Nicht aufnehmen")}};
        if (Prompt::ask(this, ask) == QMessageBox::Yes) {
            for (const auto& [path, isDvd] : known)
                addPath(path, isDvd ? DvdFolder : MediaFile);
        }
    }
    m_adding = nullptr;
    pushAdded(added.entries, QStringLiteral("Hinzufügen"));
    const FileDropList::Result& result = walk->result();
    m_list->setFocus();
    updateActions();
    // A project takes precedence: the result then carries its path but not the problems or the
    // left-out types, and the list change is not broadcast.
    if (!result.projectToOpen.isEmpty()) {
        added.projectToOpen = result.projectToOpen;
        Q_EMIT projectDropped(result.projectToOpen);
        return added;
    }
    added.problems = result.problems;
    added.leftOutTypes = result.leftOutTypes;
    // Said here as zkat says it: files of a type that is not ticked were walked past.
    if (result.leftOutByType > 0)
        added.problems << FileDropList::leftOutText(result.leftOutByType, QStringLiteral("Kategorie „Dateitypen“"));
    if (result.leftOutDvds > 0)
        added.problems << FileDropList::leftOutDvdText(result.leftOutDvds);
    m_frame.broadcast(Msg::ZELKORA_LISTE_CHANGE);
    return added;
}

// Repaints the row of one entry. The table from entry to row is built on demand, so a run of many
// changes does not search the whole list each time.
void CZelkoraView::entryChanged(CListData* entry)
{
    const auto& shown = m_doc.shownEntries;
    const auto rowOf = [&] {
        // A remembered row counts only if the entry still stands there; otherwise the table is out
        // of date.
        const int row = m_rowOf.value(entry, -1);
        return row >= 0 && size_t(row) < shown.size() && shown[size_t(row)] == entry ? row : -1;
    };
    int row = rowOf();
    // An entry that a complete table does not contain is simply not shown, and its change costs no
    // rebuild. The table is built again if its size does not fit or if it has the entry at a wrong
    // row.
    if (row < 0 && (m_rowOf.size() != qsizetype(shown.size()) || m_rowOf.contains(entry))) {
        // Rows changed since the table was made (or it was never needed): once more.
        m_rowOf.clear();
        m_rowOf.reserve(qsizetype(shown.size()));
        for (size_t i = 0; i < shown.size(); ++i)
            m_rowOf.insert(shown[i], int(i));
        row = rowOf();
    }
    if (row >= 0)
        m_model->rowChanged(row);
}

void CZelkoraView::entriesChanged()
{
    m_model->allRowsChanged();
    autoSizeColumns();
    m_list->setFocus();
}

void CZelkoraView::focusList() { m_list->setFocus(); }

bool CZelkoraView::isRowMarked(int row) const
{
    return m_list->selectionModel()->isRowSelected(row, QModelIndex());
}

int CZelkoraView::firstMarkedRow() const
{
    const std::vector<int> rows = markedRows();
    return rows.empty() ? -1 : rows.front();
}

// Marks the row as a click with these keys would, then scrolls to the first marked row, which need
// not be the clicked one.
void CZelkoraView::clickRow(int row, bool shift, bool ctrl)
{
    selectFromOutside(row, shift, ctrl);
    ensureFirstMarkedVisible();
}

// Must be called when the entries are already in the document, since their places are looked up
// there. The document keeps owning them, so the step gets an empty list of its own. Three files
// give "Hinzufügen (3 Zeilen)".
void CZelkoraView::pushAdded(const std::vector<CListData*>& added, const QString& what)
{
    if (!m_history || added.empty())
        return;
    m_history->push(std::make_unique<EntrySetStep>(
        QStringLiteral("%1 (%2)").arg(what, GermanNumbers::counted(qint64(added.size()), "Zeile", "Zeilen")),
        EntrySetStep::Added, EntrySetStep::placesOf(m_doc, added), std::vector<std::unique_ptr<CListData>>{}));
}

// Marks the given entries as far as they are shown and returns how many are not: 5 wanted and 3
// found give 2. The set makes one pass over the rows enough and counts an entry given twice once.
int CZelkoraView::markEntries(const std::vector<CListData*>& entries)
{
    const std::unordered_set<const CListData*> wanted(entries.begin(), entries.end());
    std::vector<int> rows;
    for (size_t i = 0; i < m_doc.shownEntries.size(); ++i) {
        if (wanted.count(m_doc.shownEntries[i]))
            rows.push_back(int(i));
    }
    setMarkedRows(rows);
    return int(wanted.size() - rows.size());
}

// Brings the list in line after an undo or redo step has changed the document, then restores the
// marks and the current row that belong to that state.
void CZelkoraView::showAfterHistory(const std::vector<CListData*>& marked, CListData* current)
{
    m_frame.broadcast(Msg::ZELKORA_RESET_DLG);
    // Nothing happens between the two calls because the rows have already changed; they make the
    // model and the table read them anew.
    m_model->beginResetRows();
    m_model->endResetRows();
    if (!marked.empty() || current) {
        markEntries(marked);
        const auto& shown = m_doc.shownEntries;
        // The current entry may be hidden or null; then the current row is not set.
        if (const auto it = std::find(shown.begin(), shown.end(), current); current && it != shown.end()) {
            const QModelIndex index = m_model->index(int(it - shown.begin()), 0);
            m_list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
            m_list->scrollTo(index);
        }
    }
    m_frame.broadcast(Msg::ZELKORA_LISTE_CHANGE);
    broadcastCurrentEntry();
    updateActions();
}

int CZelkoraView::onBroadcast(Msg msg, BroadcastRecord& record)
{
    if (msg == Msg::ZELKORA_LISTE_CHANGE)
        updateActions();
    if (msg == Msg::ZELKORA_GET_SELECTED_ITEM && record.extra) {
        // "Play all": the marked row at the cursor (the first one at 0), and the next one's place.
        auto& cursor = *static_cast<PlaylistCursor*>(record.extra);
        // A negative row means that there is nothing to play at the cursor; the null entry and the
        // empty path tell the sender so. For this message extra must point to a PlaylistCursor.
        const int row = cursor.take(markedRows());
        cursor.entry = row >= 0 ? m_model->entry(row) : nullptr;
        cursor.path = cursor.entry ? cursor.entry->fullPath() : QString();
    }
    return 0;
}

bool CZelkoraView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::ShortcutOverride) {
        // Ctrl+S shows only the marked rows and then goes on to the main window, where it saves.
        const auto* key = static_cast<QKeyEvent*>(event);
        // The event is not consumed, so the shortcut of the main window still runs after the rows
        // were reduced.
        if (key->key() == Qt::Key_S && key->modifiers() == Qt::ControlModifier && markedCount() > 0)
            showOnlyMarked();
    }
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        // Delete removes the marked rows with or without Shift, Ctrl or Alt.
        const auto* key = static_cast<QKeyEvent*>(event);
        // Delete without modifiers is left to the shortcut of RemoveMarked. The key on the number
        // pad carries a modifier of its own in Qt and is therefore handled here.
        if (key->key() == Qt::Key_Delete && key->modifiers() != Qt::NoModifier) {
            if (markedCount() > 0)
                removeMarkedRows();
            return true;
        }
    }
    if (watched == m_list->viewport() && event->type() == QEvent::ContextMenu) {
        const auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        // Kept for CopyCell: by the time the command is chosen, the mouse pointer is over the menu
        // and no longer over the cell.
        m_contextPoint = menuEvent->globalPos();
        updateFileActions();
        QMenu menu(this);
        menu.setObjectName(QStringLiteral("menu381"));
        // The menu only shows these actions and does not own them, so they outlive it when it goes
        // out of scope.
        for (QAction* a : contextMenuActions()) {
            if (a)
                menu.addAction(a);
            else
                menu.addSeparator();
        }
        menu.exec(menuEvent->globalPos());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zelkora
