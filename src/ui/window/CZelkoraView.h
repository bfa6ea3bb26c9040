#pragma once

#include "widgets/CatalogList.h"
#include "model/BroadcastReceiver.h"

#include <QHash>
#include <QItemSelection>
#include <QKeySequence>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

class QAction;
class QMimeData;

namespace zelkora {

class JobRunner;
class UndoHistory;
class JobThread;

class Broadcaster;
class CListData;
class CZelkoraDoc;
class CFileTypenDataArray;
class CatalogListModel;
class CatalogTableView;
class CommandTable;
class SettingsStore;

// The catalogue list in the centre of the main window: one row per shown entry, marking,
// sorting, filtering to the marked rows, adding entries.
class CZelkoraView : public QWidget, public BroadcastReceiver, public CatalogList
{
    Q_OBJECT
public:
    enum AddHint { MediaFile = 1, DvdFolder = 2 };

    // The list's commands (marking, removal, filters) are registered in commands.
    CZelkoraView(CZelkoraDoc& doc, Broadcaster& frame, SettingsStore& settings, CommandTable& commands,
                 QWidget* parent = nullptr);
    ~CZelkoraView() override;

    CatalogTableView* list() const { return m_list; }
    // The ticked file types decide which dropped files are taken.
    void setFileTypes(const CFileTypenDataArray* types) { m_fileTypes = types; }
    // The ticked file types (the defaults until the window sets its table).
    const CFileTypenDataArray& fileTypes() const override;
    // Where the list's long work runs (folder walks, existence checks).
    void setJobs(JobRunner* jobs) { m_jobs = jobs; }
    // Where removing and adding rows become steps that can be taken back.
    void setHistory(UndoHistory* history) { m_history = history; }
    // After a step was taken back or done again: the rows anew, these entries marked and the
    // current one current (empty: the marks as they are, where the rows still are).
    void showAfterHistory(const std::vector<CListData*>& marked, CListData* current) override;
    // A drop or paste: the program's entries (they win), or files and folders. False when the
    // data holds neither.
    bool acceptDrop(const QMimeData* data) override;
    Added addPaths(const QStringList& paths) override;
    void entryChanged(CListData* entry) override;
    void entriesChanged() override;
    void focusList() override;
    bool isRowMarked(int row) const override;
    int firstMarkedRow() const override;
    // A click on a row elsewhere (the thumbnail pane): marked as in the list, and scrolled to.
    void clickRow(int row, bool shift, bool ctrl) override;
    // The entries of the marked rows, in row order.
    std::vector<CListData*> markedEntries() const override;
    // A drag of the marked rows started elsewhere (the thumbnail pane): the same two formats as
    // the list's own drag, copy only, and the list refuses the drop while it lasts.
    void dragMarked(QObject* source) override;
    CatalogListModel* model() const { return m_model; }
    // One of the list's commands (cmd::MarkAll ...), from the main window's table.
    QAction* action(int id) const;
    // The commands of the context menu "Liste", in menu order (nullptr = separator).
    QList<QAction*> contextMenuActions() const;
    // Re-evaluates the commands' states at once (the main window also does so after changes).
    void updateActions();
    // updateActions(), and asks the disk whether the one marked file exists (for "im Dateimanager
    // anzeigen"): only when a menu with that command opens.
    void updateFileActions();

    // After every new or opened project: drive list, columns, rows, sort by file name.
    // reading: the project's entries are still being read (expected of them): the search
    // dialog shows at once and its search runs when they are there.
    void initialUpdate(JobThread* reading = nullptr, int expected = 0);

    void addEntry(std::unique_ptr<CListData> entry);
    void addPath(const QString& path, int hint);
    void sort(int column, bool ascending);
    int sortColumn() const { return m_sortColumn; }
    bool sortAscending() const { return m_sortAscending; }
    void selectFromOutside(int row, bool shift, bool ctrl);
    bool ensureFirstMarkedVisible();
    void existenceTest();
    // The existence check of the shown rows as long work; modal: with a progress window, and
    // returns when it is done.
    JobThread* startExistenceTest(bool modal);
    void autoSizeColumns();

    // Marked rows in ascending order.
    std::vector<int> markedRows() const;
    int markedCount() const override;
    // 1 mark all, 2 unmark all, 3 invert.
    void markRows(int mode);
    void setMarkedRows(const std::vector<int>& rows);
    // Marks the rows of these entries (only them); answers how many of them the list does not
    // show.
    int markEntries(const std::vector<CListData*>& entries) override;
    void showOnlyMarked();
    void showAll();
    // Copies the text of the cell at this screen position; false when there is none.
    bool copyCellAt(const QPoint& globalPos);
    void showMarkedInFileManager();
    // The search dialog; on "Suchen" the found entries become the rows. False when cancelled.
    bool searchDialog(JobThread* reading = nullptr, int expected = 0);
    // "Alle markierten Zeilen entfernen": asks, removes, and deletes files when asked to.
    void removeMarkedRows() override;
    // Column indexes in their display order.
    std::vector<int> columnDisplayOrder() const override;
    // The columns' widths on screen, in that order.
    std::vector<int> columnWidthsInDisplayOrder() const override;

    void saveColumnOrder();
    void restoreColumnOrder();

    int onBroadcast(Msg msg, BroadcastRecord& record) override;

Q_SIGNALS:
    // A project file was among the dropped items: it is to be opened instead.
    void projectDropped(const QString& path);
    // Files were added by a drop or paste of files; they are the marked rows now. Their
    // properties are read by whoever listens.
    void filesAdded(const zelkora::CatalogList::Added& added);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Until the project being read is there: a progress window with "Abbrechen" when it takes
    // longer than a blink.
    void waitForReading(JobThread* reading);
    void onSelectionChanged(const QItemSelection& selected);
    void broadcastCurrentEntry();
    // One step for the rows a drop or a paste added.
    void pushAdded(const std::vector<CListData*>& added, const QString& what);
    void sizeColumnsToHeaders();

    CZelkoraDoc& m_doc;
    Broadcaster& m_frame;
    JobRunner* m_jobs = nullptr;
    QPointer<JobThread> m_existence;
    QPointer<JobThread> m_reading; // the opened project's entries, while they are read
    SettingsStore& m_settings;
    CommandTable& m_commands;
    CatalogTableView* m_list;
    const CFileTypenDataArray* m_fileTypes = nullptr;
    CatalogListModel* m_model;
    UndoHistory* m_history = nullptr;
    // Entries added since a drop or a paste began (one step for all of them).
    std::vector<CListData*>* m_adding = nullptr;
    int m_sortColumn = 0;
    bool m_sortAscending = true;
    bool m_suppressItemNotifications = false;
    int m_lastMarkedCount = 0; // as the panes last heard it
    bool m_initialized = false;
    bool m_sizingColumns = false;
    QHash<int, int> m_userWidths; // column -> width the user set
    // Row of each shown entry, made when first asked for and forgotten when rows change.
    mutable QHash<const CListData*, int> m_rowOf;
    QPoint m_contextPoint;
};

} // namespace zelkora
