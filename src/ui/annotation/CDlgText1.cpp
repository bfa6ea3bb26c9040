/*
 * Edits the scenes of a film entry as rows of text and exchanges positions with the player.
 * listeToDlg fills the list from the entry and remembers the rows; adding, changing and deleting
 * then touch the list alone, and dlgToListe turns the rows back into scenes if they differ from
 * the remembered ones. The three edits are a scratch area: a single marked row is copied into
 * them, and their texts reach the list through newScene or changeScene. Positions travel in a
 * PositionRequest that is broadcast through the frame.
 */
#include "CDlgText1.h"

#include "model/PositionRequest.h"
#include "annotation/SceneRows.h"
#include "model/CListData.h"
#include "model/TimeHms.h"
#include "model/Broadcaster.h"
#include "widgets/Prompt.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace zelkora {

CDlgText1::CDlgText1(const Context& context, QWidget* parent)
    : CBasisDlgText(context, parent), m_list(new QTreeWidget(this)), m_begin(new QLineEdit(this)),
      m_end(new QLineEdit(this)), m_description(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("dialog364"));
    m_list->setColumnCount(3);
    m_list->setHeaderLabels({QStringLiteral("Beginn"), QStringLiteral("Ende"), QStringLiteral("Beschreibung")});
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setMinimumHeight(40); // the text pane may be short; the list scrolls
    m_list->setAllColumnsShowFocus(true);
    m_list->header()->setSectionsMovable(true);
    m_list->setColumnWidth(0, 60);
    m_list->setColumnWidth(1, 60);
    m_list->setColumnWidth(2, 210);
    m_begin->setToolTip(QStringLiteral("Beginn der Szene (hh:mm:ss)"));
    m_end->setToolTip(QStringLiteral("Ende der Szene (hh:mm:ss)"));
    m_description->setToolTip(QStringLiteral("Beschreibung der Szene"));
    m_description->setTabChangesFocus(true);
    m_description->setMaximumHeight(60);

    const auto button = [this](const char* name, const QString& text, const QString& tip) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(tip);
        return b;
    };
    const QString onePlayer = QStringLiteral("\nEs darf nur ein Player sichtbar sein!");
    m_new = button("neu", QStringLiteral("Neu"), QStringLiteral("Als neuen Eintrag in die Liste speichern"));
    m_change = button("aendern", QStringLiteral("Ändern"), QStringLiteral("Den markierten Eintrag ändern"));
    m_delete = button("loeschen", QStringLiteral("Löschen"), QStringLiteral("Den markierten Eintrag löschen"));
    m_beginFromPlayer = button("beginVomPlayer", QStringLiteral("..."),
                               QStringLiteral("Es wird die aktuelle Position aus dem Film in das Beginnfeld übertragen.") + onePlayer);
    m_endFromPlayer = button("endeVomPlayer", QStringLiteral("..."),
                             QStringLiteral("Es wird die aktuelle Position aus dem Film in das Endefeld übertragen.") + onePlayer);
    m_goBegin = button("goBeginn", QStringLiteral("Go"),
                       QStringLiteral("Den Film im aktiven Player auf die Position des Beginn-Feldes setzen.") + onePlayer);
    m_goEnd = button("goEnde", QStringLiteral("Go"),
                     QStringLiteral("Den Film im aktiven Player auf die Position des Ende-Feldes setzen.") + onePlayer);
    m_sort = button("sortieren", QStringLiteral("Sortieren"), QStringLiteral("Sortieren nach aufsteigender Beginn-Spalte"));
    for (QPushButton* small : {m_beginFromPlayer, m_endFromPlayer, m_goBegin, m_goEnd})
        small->setMaximumWidth(40);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(3);
    grid->addWidget(m_list, 0, 0, 1, 6);
    grid->addWidget(new QLabel(QStringLiteral("Beginn"), this), 1, 0);
    grid->addWidget(m_begin, 1, 1);
    grid->addWidget(m_beginFromPlayer, 1, 2);
    grid->addWidget(m_goBegin, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Ende"), this), 2, 0);
    grid->addWidget(m_end, 2, 1);
    grid->addWidget(m_endFromPlayer, 2, 2);
    grid->addWidget(m_goEnd, 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("Beschreibung"), this), 3, 0);
    grid->addWidget(m_description, 3, 1, 1, 5);
    grid->addWidget(m_new, 1, 4);
    grid->addWidget(m_change, 1, 5);
    grid->addWidget(m_delete, 2, 4);
    grid->addWidget(m_sort, 2, 5);
    grid->setRowStretch(0, 1);
    m_controls = {m_description, m_begin, m_end, m_new, m_change, m_delete, m_beginFromPlayer,
                  m_endFromPlayer, m_goBegin, m_goEnd, m_sort};

    connect(m_new, &QPushButton::clicked, this, &CDlgText1::newScene);
    connect(m_change, &QPushButton::clicked, this, &CDlgText1::changeScene);
    connect(m_delete, &QPushButton::clicked, this, &CDlgText1::deleteScenes);
    connect(m_sort, &QPushButton::clicked, this, &CDlgText1::sortScenes);
    connect(m_beginFromPlayer, &QPushButton::clicked, this, [this] { takePosition(true); });
    connect(m_endFromPlayer, &QPushButton::clicked, this, [this] { takePosition(false); });
    connect(m_goBegin, &QPushButton::clicked, this, [this] { goToPosition(true); });
    connect(m_goEnd, &QPushButton::clicked, this, [this] { goToPosition(false); });
    // Both this signal and itemSelectionChanged lead to rowFocused, which reads the selection
    // afresh, so running twice for one click does no harm. The second is needed because Ctrl+click
    // can unmark the current row without changing the current item. The current item is null when
    // the list is cleared.
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        if (current)
            rowFocused();
    });
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &CDlgText1::rowFocused);
    // Comes last because it runs updateButtons, which needs the edits and buttons created above.
    // The page starts out empty and switched off.
    listeToDlg(nullptr);
}

// Finds a button by the object name given in the constructor, such as "neu" or "goEnde"; null for
// a name that no button has.
QPushButton* CDlgText1::button(const QString& objectName) const { return findChild<QPushButton*>(objectName); }

int CDlgText1::selectedCount() const { return int(m_list->selectedItems().size()); }

// Builds rows from the whole list in its present order and compares them with m_shownRows. Texts
// still standing in the edits are not part of this; they count once newScene or changeScene has
// put them into a row.
bool CDlgText1::dlgToListe(CListData* entry)
{
    if (!entry)
        return true;
    QList<SceneRows::Row> rows;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m_list->topLevelItem(i);
        rows.append({item->text(0), item->text(1), item->text(2)});
    }
    if (rows != m_shownRows) // scenes merely shown keep their stored form
        entry->scenes = SceneRows::fromRows(rows);
    return true;
}

// Rebuilds the list from the entry, so rows not yet handed over by dlgToListe are dropped;
// sortScenes hands them over first for that reason. The entry's own scenes are put in order, not a
// copy. No row is marked afterwards, which also empties the edits through updateButtons.
void CDlgText1::listeToDlg(CListData* entry)
{
    m_list->clear();
    m_shownRows.clear();
    if (!entry) {
        // The order matters in both branches: without an entry the general switch-off has the last
        // word, while with one everything is enabled first and updateButtons then takes back what
        // the selection does not allow.
        updateButtons();
        setControlsEnabled(false);
        return;
    }
    setControlsEnabled(true);
    entry->scenes.sortByBegin();
    m_shownRows.clear();
    for (const SceneRows::Row& row : SceneRows::toRows(entry->scenes)) {
        m_list->addTopLevelItem(new QTreeWidgetItem(QStringList(row)));
        // Kept from the same rows that fill the list, so an untouched list compares equal in
        // dlgToListe.
        m_shownRows.append(row);
    }
    updateButtons();
}

// Fits the buttons to the number of rows (n) and of marked rows (k), and empties the edits unless
// exactly one row is marked. With n = 5 and k = 2, Change and both Go buttons are off, Delete and
// Sort are on. With n = 1 and k = 1, all but Sort are on.
void CDlgText1::updateButtons()
{
    const int n = m_list->topLevelItemCount();
    const int k = selectedCount();
    if (k != 1) {
        m_begin->clear();
        m_end->clear();
        m_description->clear();
        m_change->setEnabled(false);
        m_goBegin->setEnabled(false);
        m_goEnd->setEnabled(false);
        m_delete->setEnabled(k > 0);
    } else {
        m_delete->setEnabled(true);
        m_change->setEnabled(true);
        m_goBegin->setEnabled(true);
        m_goEnd->setEnabled(true);
    }
    m_sort->setEnabled(n > 1);
}

// Copies a single marked row into the edits, replacing what stood there. With no row or several
// marked, updateButtons empties them instead.
void CDlgText1::rowFocused()
{
    if (selectedCount() == 1) {
        setControlsEnabled(true);
        const QTreeWidgetItem* item = m_list->selectedItems().first();
        m_begin->setText(item->text(0));
        m_end->setText(item->text(1));
        m_description->setPlainText(item->text(2));
        updateButtons();
    } else {
        updateButtons();
    }
}

// Appends the texts of the edits as a new row at the end and leaves it as the one marked row. It
// moves to its place by begin time when the list is next sorted or shown.
void CDlgText1::newScene()
{
    const QStringList texts{m_begin->text(), m_end->text(), m_description->toPlainText()};
    // Silences the list while the selection moves: clearSelection would otherwise call rowFocused
    // with nothing marked, which empties the edits.
    m_list->blockSignals(true);
    m_list->clearSelection();
    auto* item = new QTreeWidgetItem(texts);
    m_list->addTopLevelItem(item);
    item->setSelected(true);
    m_list->setCurrentItem(item);
    m_list->blockSignals(false);
    markModified();
    // Called by hand because the blocked signals did not do it. The new row is marked, so k is 1
    // and the edits survive.
    updateButtons();
    // The edits keep what was typed.
    m_begin->setText(texts[0]);
    m_end->setText(texts[1]);
    m_description->setPlainText(texts[2]);
}

// Overwrites the marked row with the edits. The entry itself gets the change later, in dlgToListe.
void CDlgText1::changeScene()
{
    if (selectedCount() != 1)
        return;
    QTreeWidgetItem* item = m_list->selectedItems().first();
    item->setText(0, m_begin->text());
    item->setText(1, m_end->text());
    item->setText(2, m_description->toPlainText());
    markModified();
}

void CDlgText1::deleteScenes()
{
    const int k = selectedCount();
    if (k == 0)
        return;
    const auto answer = Prompt::question(
        this, QStringLiteral("Sollen die markierten Zeilen (Anzahl = %1) aus der Liste entfernt werden ?\n").arg(k),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer == QMessageBox::No)
        return;
    // Runs from the bottom up, so that removing a row does not shift those still to be checked:
    // with rows 1 and 3 marked, row 3 goes first and row 1 keeps its index. takeTopLevelItem hands
    // over ownership, hence the delete.
    for (int i = m_list->topLevelItemCount() - 1; i >= 0; --i) {
        if (m_list->topLevelItem(i)->isSelected())
            delete m_list->takeTopLevelItem(i);
    }
    updateButtons();
    markModified();
}

void CDlgText1::sortScenes()
{
    if (!currentEntry())
        return;
    // A round trip through the entry: the rows are stored first, then listeToDlg sorts the scenes
    // and shows them again. The other way round, new or changed rows would be lost.
    dlgToListe(currentEntry());
    listeToDlg(currentEntry());
}

void CDlgText1::takePosition(bool forBegin)
{
    if (!m_context.frame)
        return;
    // The -1 stays in place if no receiver fills in a position, and the edit then keeps its text.
    // The request lives on the stack and is read right after the broadcast, so it must be answered
    // before broadcast returns.
    PositionRequest request{PositionRequest::Report, -1};
    m_context.frame->broadcast(Msg::ZELKORA_GET_SET_POSITION, currentEntry(), &request);
    if (request.positionMs != -1)
        (forBegin ? m_begin : m_end)->setText(TimeHms::format(request.positionMs));
}

// Sends the time standing in the edit, which may differ from the marked row if it was typed over.
// An empty edit sends nothing.
void CDlgText1::goToPosition(bool forBegin)
{
    const QString text = (forBegin ? m_begin : m_end)->text();
    if (text.isEmpty() || !m_context.frame)
        return;
    PositionRequest request{PositionRequest::Set, TimeHms::parse(text)};
    m_context.frame->broadcast(Msg::ZELKORA_GET_SET_POSITION, currentEntry(), &request);
}

} // namespace zelkora
