/*
 * Lets the user decide which proposed new locations to accept. The table has one row per proposal
 * in the same order, and the row number is the only link back to the stored proposals, so rows
 * must not be sorted, inserted or removed. The stored proposals are not changed by clicks: ticks
 * and choices live in the table's widgets and are merged into a copy when the result is asked for.
 */
#include "RelocateDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zelkora {

namespace {

// The order must match the header labels and the column count set in the constructor.
enum Column { Tick, OldPath, NewPath, Reason };

} // namespace

RelocateDialog::RelocateDialog(std::vector<RelocationFinder::Proposal> proposals, QWidget* parent)
    : QDialog(parent), m_proposals(std::move(proposals)), m_table(new QTableWidget(this))
{
    setWindowTitle(QStringLiteral("Verschobene Dateien suchen"));
    // Counts the files with at least one candidate, not the candidates: three proposals with 0, 1
    // and 4 candidates give "2 von 3".
    int found = 0;
    for (const auto& p : m_proposals)
        found += p.candidates.empty() ? 0 : 1;
    auto* text = new QLabel(QStringLiteral("Für %1 von %2 fehlenden Dateien gibt es einen Vorschlag. Angehakte Zeilen "
                                           "werden mit „Übernehmen“ auf die neue Datei umgestellt; Texte, Szenen, "
                                           "Geodaten und Miniaturbild bleiben.")
                                .arg(found)
                                .arg(m_proposals.size()),
                            this);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    m_table->setObjectName(QStringLiteral("proposals"));
    m_table->setColumnCount(4);
    m_table->setHorizontalHeaderLabels(
        {QString(), QStringLiteral("Alter Pfad"), QStringLiteral("Neuer Pfad"), QStringLiteral("Grund")});
    m_table->setRowCount(int(m_proposals.size()));
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    for (int row = 0; row < int(m_proposals.size()); ++row) {
        const auto& p = m_proposals[size_t(row)];
        auto* tick = new QTableWidgetItem;
        // A row without a candidate has nothing to switch to, so its box is shown but cannot be
        // clicked.
        tick->setFlags(p.candidates.empty() ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        tick->setCheckState(p.ticked ? Qt::Checked : Qt::Unchecked);
        m_table->setItem(row, Tick, tick);
        m_table->setItem(row, OldPath, new QTableWidgetItem(QDir::toNativeSeparators(p.missing.oldPath)));
        m_table->setItem(row, Reason, new QTableWidgetItem(RelocationFinder::reasonText(p.reason)));
        // One candidate is shown as text and several as a selection box; with none the cell stays
        // empty and the reason column explains the row.
        if (p.candidates.size() == 1) {
            m_table->setItem(row, NewPath, new QTableWidgetItem(QDir::toNativeSeparators(p.candidates.front())));
        } else if (p.candidates.size() > 1) {
            // Several files fit: the user chooses, and choosing ticks the row.
            auto* choice = new QComboBox(m_table);
            // This placeholder takes index 0, so the candidates start at 1 in the box but at 0 in
            // the proposal.
            choice->addItem(QStringLiteral("– %1 Dateien zur Wahl –").arg(p.candidates.size()));
            for (const QString& c : p.candidates)
                choice->addItem(QDir::toNativeSeparators(c));
            m_table->setCellWidget(row, NewPath, choice);
            // Connected after filling, because adding the first entry already changes the current
            // index. Going back to the placeholder unticks the row again.
            connect(choice, &QComboBox::currentIndexChanged, this, [this, row](int index) {
                m_table->item(row, Tick)->setCheckState(index > 0 ? Qt::Checked : Qt::Unchecked);
            });
        }
    }
    m_table->resizeColumnsToContents();
    m_table->horizontalHeader()->setStretchLastSection(true);
    // Also connected late: filling the table changes items while the button pointer is still null.
    // Later a choice in a selection box reaches the button this way too, through the tick it sets.
    connect(m_table, &QTableWidget::itemChanged, this, &RelocateDialog::updateButton);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_apply = buttons->button(QDialogButtonBox::Ok);
    m_apply->setText(QStringLiteral("Übernehmen"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(m_table, 1);
    layout->addWidget(buttons);
    resize(900, 420);
    updateButton();
}

// Returns every proposal, with ticked and chosen brought up to date from the table; callers have
// to filter by ticked themselves.
std::vector<RelocationFinder::Proposal> RelocateDialog::proposals() const
{
    std::vector<RelocationFinder::Proposal> all = m_proposals;
    for (int row = 0; row < int(all.size()); ++row) {
        auto& p = all[size_t(row)];
        p.ticked = !p.candidates.empty() && m_table->item(row, Tick)->checkState() == Qt::Checked;
        // Rows without a selection box give null here and keep the choice they came with.
        if (auto* choice = qobject_cast<QComboBox*>(m_table->cellWidget(row, NewPath))) {
            // Turns the box index into a candidate index: entry 3 becomes 2, and the placeholder
            // becomes -1. A row ticked by hand while the placeholder is selected therefore comes
            // back unticked.
            p.chosen = choice->currentIndex() - 1;
            p.ticked = p.ticked && p.chosen >= 0;
        }
    }
    return all;
}

// Stops at the first ticked row, since one is enough to enable the button; an empty table leaves
// it disabled.
void RelocateDialog::updateButton()
{
    bool any = false;
    for (int row = 0; row < m_table->rowCount() && !any; ++row)
        any = m_table->item(row, Tick) && m_table->item(row, Tick)->checkState() == Qt::Checked;
    m_apply->setEnabled(any);
}

} // namespace zelkora
