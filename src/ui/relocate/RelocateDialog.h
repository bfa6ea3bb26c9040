#pragma once

#include "relocate/RelocationFinder.h"

#include <QDialog>

class QPushButton;
class QTableWidget;

namespace zelkora {

// The proposals of "Verschobene Dateien suchen": old path, the proposed file (a choice where
// several fit), the reason and a check box per row. "Übernehmen" hands back the ticked rows with
// their choices; nothing changes before.
class RelocateDialog : public QDialog
{
    Q_OBJECT
public:
    RelocateDialog(std::vector<RelocationFinder::Proposal> proposals, QWidget* parent = nullptr);

    // The proposals as the user left them (ticked, chosen).
    std::vector<RelocationFinder::Proposal> proposals() const;
    QTableWidget* table() const { return m_table; }

private:
    void updateButton();

    std::vector<RelocationFinder::Proposal> m_proposals;
    QTableWidget* m_table;
    QPushButton* m_apply = nullptr;
};

} // namespace zelkora
