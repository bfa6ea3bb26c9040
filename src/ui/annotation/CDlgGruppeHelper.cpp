/*
 * Lists the values of one field so that the user can take one of them by button or double click.
 * After the dialog is accepted, the caller reads chosen(). An empty field name means that there is
 * no field to fill: the list stays empty and the button disabled.
 */
#include "CDlgGruppeHelper.h"

#include "app/StringTable.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelkora {

CDlgGruppeHelper::CDlgGruppeHelper(const QString& fieldName, const QStringList& values, QWidget* parent)
    : QDialog(parent), m_list(new QListWidget(this))
{
    setObjectName(QStringLiteral("dialog429"));
    setSizeGripEnabled(true);
    if (fieldName.isEmpty()) {
        setWindowTitle(QStringLiteral("Kein geeignetes Feld hatte den Focus"));
    } else {
        setWindowTitle(StringTable::text(421).arg(fieldName));
        QStringList lines;
        for (const QString& v : values) {
            // Empty values would be blank rows, so they are left out before sorting.
            if (!v.isEmpty())
                lines.append(v);
        }
        lines.sort(Qt::CaseInsensitive);
        m_list->addItems(lines);
        // The first row is selected beforehand, so pressing Enter at once takes a value.
        if (m_list->count() > 0)
            m_list->setCurrentRow(0);
    }
    auto* take = new QPushButton(QStringLiteral("Übernehmen"), this);
    take->setDefault(true);
    take->setEnabled(!fieldName.isEmpty());
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    connect(take, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(take);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    resize(420, 320);
}

// Without a current row, as in an empty list, this is an empty string.
QString CDlgGruppeHelper::chosen() const
{
    const QListWidgetItem* item = m_list->currentItem();
    return item ? item->text() : QString();
}

} // namespace zelkora
