#pragma once

#include "model/BroadcastReceiver.h"
#include "widgets/PaneContext.h"

#include <QHash>
#include <QWidget>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace zelkora {

class CListData;
struct CMediaInfoData;

// "Eigenschaften": the technical properties of the marked entry's file, read-only, grouped into
// a summary, general, video and audio properties, then its camera data and the first point of
// its geodata. The help text of the chosen property shows below the list. It follows the list
// like the text pane; while hidden it only remembers the entry.
class CPropertiesPane : public QWidget, public BroadcastReceiver
{
    Q_OBJECT
public:
    explicit CPropertiesPane(QWidget* parent = nullptr);

    static PaneContent create(const PaneContext& context, QDockWidget* dock);

    int onBroadcast(Msg msg, BroadcastRecord& record) override;
    void setPaneVisible(bool visible);

    // Shows the entry now (its file, its record or a record read for the moment, its metadata).
    void refresh();
    // Every property value from the record (all empty without one); metadata stay as they are.
    void fillValues(const CMediaInfoData* record);

    QTreeWidget* grid() const { return m_grid; }
    QString valueText(int number) const;
    // The item of a group by its name ("Kameradaten", ...).
    QTreeWidgetItem* group(const QString& name) const;
    QString helpText() const;

private:
    void fillMetadata(QTreeWidgetItem* group, const QString& subGroup, const struct CPropValue& values);

    QTreeWidget* m_grid;
    QLabel* m_help;
    QHash<int, QTreeWidgetItem*> m_properties;
    QHash<QString, QTreeWidgetItem*> m_groups;
    CListData* m_entry = nullptr;
    bool m_visible = false;
};

} // namespace zelkora
