#pragma once

#include <QDialog>

class QTableWidget;

namespace zelkora {

// "Laufwerksinformationen": a read-only table of the mounted drives, filled once on opening.
class CDlgLaufwerke : public QDialog
{
    Q_OBJECT
public:
    explicit CDlgLaufwerke(QWidget* parent = nullptr);
    QTableWidget* table() const { return m_table; }

private:
    QTableWidget* m_table;
};

} // namespace zelkora
