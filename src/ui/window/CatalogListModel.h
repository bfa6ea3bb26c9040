#pragma once

#include <QAbstractTableModel>

namespace zelkora {

class CListData;
class CZelkoraDoc;

// The rows of the catalogue list: one per entry of shownEntries, thirteen columns. Texts are
// made on demand from the entry; nothing is cached per row.
class CatalogListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // True for rows whose file was not found by the last existence test.
    static constexpr int MissingRole = Qt::UserRole + 1;

    explicit CatalogListModel(CZelkoraDoc& doc, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Dragging rows offers their entries and their files, copy only.
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }

    // Sorts shownEntries by a list column; persistent indexes (the marks, the current row that
    // Shift+click extends from) move with their entries.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    CListData* entry(int row) const;
    // shownEntries was replaced or reordered as a whole.
    void reset();
    // Around a change of shownEntries that removes rows, so no view reads a row in between.
    void beginResetRows() { beginResetModel(); }
    void endResetRows() { endResetModel(); }
    // Rows were appended at the end of shownEntries.
    void rowsAppended(int first, int last);
    void rowChanged(int row);
    void allRowsChanged();

private:
    CZelkoraDoc& m_doc;
};

} // namespace zelkora
