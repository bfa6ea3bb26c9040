/*
 * Shows the media properties and metadata of the marked entry in a two-column tree with a help
 * text below. The constructor builds the fixed groups and property rows once; after that
 * fillValues changes the texts in the second column, while camera and geodata rows are rebuilt by
 * refresh. Broadcasts set the entry, and a hidden pane puts off the work until setPaneVisible
 * shows it, which spares reading files nobody looks at.
 */
#include "CPropertiesPane.h"
#include "widgets/PlainText.h"

#include "annotation/PropertyTexts.h"
#include "media/CMediaInfoReader.h"
#include "model/BroadcastRecord.h"
#include "model/CListData.h"
#include "platform/LocalPath.h"

#include <QDockWidget>
#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zelkora {

namespace {

constexpr int kNameColumnWidth = 140;
// Item data in column 0 that holds the help text shown in m_help.
constexpr int kHelpRole = Qt::UserRole + 1;

} // namespace

CPropertiesPane::CPropertiesPane(QWidget* parent)
    : QWidget(parent), m_grid(new QTreeWidget(this)), m_help(new QLabel(this))
{
    setObjectName(QStringLiteral("propertiesPane"));
    m_grid->setColumnCount(2);
    m_grid->setHeaderHidden(true);
    m_grid->setRootIsDecorated(true);
    m_grid->setAlternatingRowColors(true);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->header()->setStretchLastSection(true);
    m_grid->setColumnWidth(0, kNameColumnWidth);
    m_help->setWordWrap(true);
    m_help->setTextFormat(Qt::PlainText);
    m_help->setMinimumHeight(3 * fontMetrics().height());
    m_help->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_help->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_help);

    // The groups must exist before the properties, which look up their parent here by name. A
    // property whose group is not listed would get a null parent and hang in no tree.
    for (const char* name : PropertyTexts::groups()) {
        auto* item = new QTreeWidgetItem(m_grid, {QString::fromUtf8(name)});
        QFont bold = item->font(0);
        bold.setBold(true);
        item->setFont(0, bold);
        item->setFirstColumnSpanned(true);
        m_groups.insert(item->text(0), item);
    }
    for (const PropertyTexts::Property& p : PropertyTexts::properties()) {
        auto* item = new QTreeWidgetItem(m_groups.value(QString::fromUtf8(p.group)), {QString::fromUtf8(p.name)});
        item->setData(0, kHelpRole, QString::fromUtf8(p.help));
        item->setToolTip(0, QString::fromUtf8(p.help));
        // The number is the key by which fillValues and valueText find the row again.
        m_properties.insert(p.number, item);
    }
    m_grid->expandAll();
    // Group rows carry no help text, so choosing one empties the label, as does having no current
    // item.
    connect(m_grid, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        m_help->setText(item ? item->data(0, kHelpRole).toString() : QString());
    });
}

PaneContent CPropertiesPane::create(const PaneContext&, QDockWidget* dock)
{
    auto* pane = new CPropertiesPane(dock);
    QObject::connect(dock, &QDockWidget::visibilityChanged, pane, &CPropertiesPane::setPaneVisible);
    return {pane, pane};
}

int CPropertiesPane::onBroadcast(Msg msg, BroadcastRecord& record)
{
    switch (msg) {
    case Msg::ZELKORA_LISTE_TO_DLG:
        m_entry = record.entry;
        if (m_visible)
            refresh();
        break;
    // Drops the pointer even while hidden, so that a later refresh cannot reach an entry that is
    // gone.
    case Msg::ZELKORA_RESET_DLG:
        m_entry = nullptr;
        if (m_visible)
            refresh();
        break;
    // record.extra must point to a CMediaInfoData for this message, or be null to empty the
    // values. m_entry stays, so the next refresh returns to the entry's own record.
    case Msg::ZELKORA_PROPERTY_GRIDDATA:
        // A player shows one title of a DVD: its record stands for the moment.
        if (m_visible)
            fillValues(static_cast<const CMediaInfoData*>(record.extra));
        break;
    default:
        break;
    }
    return 0;
}

void CPropertiesPane::setPaneVisible(bool visible)
{
    // A repeated signal with the same state must not refresh again, since that may read the media
    // file.
    if (visible == m_visible)
        return;
    m_visible = visible;
    if (visible)
        refresh();
}

void CPropertiesPane::refresh()
{
    const QString path = m_entry ? m_entry->fullPath() : QString();
    // Removed before the early return below, so that no metadata of the previous entry remain.
    // takeChildren only detaches the rows; qDeleteAll frees them.
    for (const char* name : {"Kameradaten", "Geodaten"})
        qDeleteAll(m_groups.value(QString::fromUtf8(name))->takeChildren());
    // A file that cannot be found leaves the values empty, even if the entry has a stored record.
    if (path.isEmpty() || !LocalPath::exists(path)) {
        fillValues(nullptr);
        return;
    }
    if (m_entry->mediaInfo) {
        fillValues(m_entry->mediaInfo.get());
    } else {
        // An entry without a record: one is read for the moment and not kept.
        CMediaInfoData temporary;
        CMediaInfoReader::read(path, CMediaInfoReader::Full, temporary, 0);
        // The record may go at the end of this block because the rows keep texts, not a pointer to
        // it.
        fillValues(&temporary);
    }
    QTreeWidgetItem* camera = m_groups.value(QStringLiteral("Kameradaten"));
    for (const CPropValue& v : m_entry->cameraData.values)
        fillMetadata(camera, v.groupName, v);
    // Only the first point is listed; the title is made from the number of points.
    if (!m_entry->geoData.values.empty()) {
        fillMetadata(m_groups.value(QStringLiteral("Geodaten")),
                     PropertyTexts::geoGroupTitle(int(m_entry->geoData.values.size())), m_entry->geoData.values.front());
    }
    // The rebuilt subgroups start out collapsed.
    m_grid->expandAll();
}

void CPropertiesPane::fillMetadata(QTreeWidgetItem* group, const QString& subGroup, const CPropValue& values)
{
    auto* sub = new QTreeWidgetItem(group, {subGroup});
    sub->setFirstColumnSpanned(true);
    // Names and values are paired by index up to the shorter list: 5 names with 4 values give 4
    // rows.
    const qsizetype n = std::min(values.tagNames.size(), values.tagValues.size());
    for (qsizetype i = 0; i < n; ++i) {
        auto* item = new QTreeWidgetItem(sub, {values.tagNames[i], values.tagValues[i]});
        item->setData(0, kHelpRole, QStringLiteral("Beschreibung von ") + values.tagNames[i]);
        item->setToolTip(1, PlainText::toolTip(values.tagValues[i]));
    }
}

void CPropertiesPane::fillValues(const CMediaInfoData* record)
{
    // Goes through all property rows, so no text of an earlier record is left standing.
    for (auto it = m_properties.cbegin(); it != m_properties.cend(); ++it) {
        const QString text = PropertyTexts::value(it.key(), record);
        it.value()->setText(1, text);
        it.value()->setToolTip(1, PlainText::toolTip(text));
    }
}

// An unknown number gives an empty string, just like a property without a value.
QString CPropertiesPane::valueText(int number) const
{
    QTreeWidgetItem* item = m_properties.value(number);
    return item ? item->text(1) : QString();
}

QTreeWidgetItem* CPropertiesPane::group(const QString& name) const { return m_groups.value(name); }

QString CPropertiesPane::helpText() const { return m_help->text(); }

} // namespace zelkora
