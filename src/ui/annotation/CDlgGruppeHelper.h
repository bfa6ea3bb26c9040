#pragma once

#include <QDialog>

class QListWidget;

namespace zelkora {

// "Anzeigen ...": every value one field has in the marked rows, sorted, to take one of them.
class CDlgGruppeHelper : public QDialog
{
    Q_OBJECT
public:
    // fieldName empty: no field had the focus yet; the list stays empty.
    CDlgGruppeHelper(const QString& fieldName, const QStringList& values, QWidget* parent = nullptr);

    // The chosen line; empty when the list is empty.
    QString chosen() const;
    QListWidget* list() const { return m_list; }

private:
    QListWidget* m_list;
};

} // namespace zelkora
