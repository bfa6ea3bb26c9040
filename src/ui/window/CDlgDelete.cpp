/*
 * Asks whether marked entries shall leave the list and whether their files shall go too. The
 * constructor builds the question, the check box and the buttons; OK leads to accept, which asks a
 * second time if the box is ticked and only then lets the dialog close. The dialog deletes nothing
 * itself: the caller reads the outcome from the dialog result and deleteFiles().
 */
#include "CDlgDelete.h"
#include "widgets/PlainText.h"

#include "widgets/AppIcon.h"
#include "widgets/Prompt.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelkora {

CDlgDelete::CDlgDelete(const QString& question, std::function<int()> withoutTrash, QWidget* parent)
    : QDialog(parent), m_box(new QCheckBox(QStringLiteral("Originaldateien auch löschen (in den Papierkorb)"), this)),
      m_withoutTrash(std::move(withoutTrash))
{
    setObjectName(QStringLiteral("dialog450"));
    setWindowTitle(QStringLiteral("Einträge aus der Liste entfernen / Originaldateien löschen"));
    auto* picture = new QLabel(this);
    // The application's own picture stands in when the icon theme has no "edit-delete".
    picture->setPixmap(QIcon::fromTheme(QStringLiteral("edit-delete"), QIcon(AppIcon::pixmap(48))).pixmap(48, 48));
    picture->setAlignment(Qt::AlignTop);
    QLabel* text = PlainText::label(this);
    text->setText(question);
    text->setObjectName(QStringLiteral("control1076"));
    text->setWordWrap(true);
    m_box->setObjectName(QStringLiteral("control1077"));
    m_box->setToolTip(QStringLiteral("Wenn angekreuzt, so werden auch die dazugehörenden Originaldateien in den "
                                     "Papierkorb verschoben; \"Rückgängig\" holt sie zurück. Auf Datenträgern ohne "
                                     "Papierkorb werden sie endgültig gelöscht."));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    buttons->button(QDialogButtonBox::Ok)->setToolTip(
        QStringLiteral("Es werden alle markierten Einträge aus der Liste entfernt.\nWenn die Auswahlbox "
                       "\"Originaldateien auch löschen\" angekreuzt ist, so werden auch die dazugehörenden "
                       "Originaldateien in den Papierkorb verschoben."));
    // accept is virtual and overridden here, so OK passes through the second question instead of
    // closing the dialog directly.
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgDelete::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgDelete::reject);

    auto* column = new QVBoxLayout;
    column->addWidget(text);
    column->addWidget(m_box);
    column->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addWidget(picture);
    row->addLayout(column, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
}

// With the box unticked the dialog closes at once and deleteFiles() stays false. With it ticked,
// only a Yes sets m_deleteFiles; callers should therefore read deleteFiles() and not the state of
// the box, which can be ticked although the second question was declined.
void CDlgDelete::accept()
{
    if (m_box->isChecked()) {
        // Said before anything goes: which files cannot come back.
        const int forGood = m_withoutTrash ? m_withoutTrash() : 0;
        // A count of 1 gives "Eine Datei liegt … wird", a count of 3 "3 Dateien liegen … werden".
        // Both parts go into one arg call, which fills %1 and %2 together.
        const QString text =
            forGood == 0
                ? QStringLiteral("Sollen die Originaldateien wirklich in den Papierkorb verschoben werden ?")
                : QStringLiteral("Sollen die Originaldateien wirklich gelöscht werden ?\n\n%1 auf Datenträgern ohne "
                                 "Papierkorb und %2 endgültig gelöscht; \"Rückgängig\" holt sie nicht zurück. Die "
                                 "übrigen kommen in den Papierkorb.")
                      .arg(forGood == 1 ? QStringLiteral("Eine Datei liegt") : QStringLiteral("%1 Dateien liegen").arg(forGood),
                           forGood == 1 ? QStringLiteral("wird") : QStringLiteral("werden"));
        // No is the default button, so pressing Enter by habit does not confirm the deletion.
        const auto answer = Prompt::question(this, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No, windowTitle());
        if (answer != QMessageBox::Yes)
            return; // the dialog stays open
        m_deleteFiles = true;
    }
    QDialog::accept();
}

} // namespace zelkora
