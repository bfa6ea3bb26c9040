/*
 * Lets the user pick an area, an old text and a new text, and replaces the one by the other in the
 * rows handed over at construction. Choosing an area or switching the compact display refills both
 * text boxes through fill(). The button runs replace(), which checks serial numbers, asks, records
 * the rows, changes them and reports the count. The dialog stays open afterwards, so the caller
 * reads replaced() once it has closed to learn whether its list needs redrawing.
 */
#include "CDlgErsetzen.h"

#include "history/ChangeRecorder.h"

#include "app/StringTable.h"
#include "widgets/CMyComboBox.h"
#include "widgets/Prompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelkora {

CDlgErsetzen::CDlgErsetzen(CZelkoraDoc& doc, std::vector<CListData*> entries, UndoHistory* history, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_history(history), m_entries(std::move(entries)), m_area(new QComboBox(this)),
      m_compact(new QCheckBox(QStringLiteral("Kompakte ComboBox"), this)), m_old(new CMyComboBox(this)),
      m_new(new CMyComboBox(this))
{
    setObjectName(QStringLiteral("dialog422"));
    setWindowTitle(QStringLiteral("Texte ersetzen für alle %1 markierten Zeilen").arg(m_entries.size()));
    setSizeGripEnabled(true);
    auto* title = new QLabel(QStringLiteral("Es werden alle alten Texte der markierten Zeilen aus dem angegebenen "
                                            "Bereich durch die neuen Texte ersetzt.\nGroß- und Kleinschreibung wird "
                                            "NICHT berücksichtigt.\nNeue Zeile wird durch \\n dargestellt."),
                             this);
    title->setWordWrap(true);
    // Each item carries its area as data, and area() reads that back, so the order of the items
    // and their texts are free to change.
    for (Replacement::Area a : Replacement::areas())
        m_area->addItem(Replacement::areaName(a), int(a));
    m_compact->setChecked(true);
    m_compact->setToolTip(QStringLiteral("Die Liste der Comboboxen wird kompakt dargestellt."));
    m_old->setObjectName(QStringLiteral("combo1061"));
    m_new->setObjectName(QStringLiteral("combo1062"));

    auto* replaceButton = new QPushButton(QStringLiteral("Ersetzen"), this);
    replaceButton->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    connect(replaceButton, &QPushButton::clicked, this, &CDlgErsetzen::replace);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Connected after the areas are added and the box is checked, so neither handler runs during
    // the setup; the fill() at the end of the constructor loads the boxes for the first area.
    connect(m_area, &QComboBox::currentIndexChanged, this, &CDlgErsetzen::fill);
    connect(m_compact, &QCheckBox::toggled, this, [this](bool compact) {
        m_old->setCompact(compact);
        m_new->setCompact(compact);
        fill();
    });

    auto* areaRow = new QHBoxLayout;
    areaRow->addWidget(m_area, 1);
    areaRow->addWidget(m_compact);
    auto* form = new QFormLayout;
    form->addRow(new QLabel(QStringLiteral("Aus welchem Bereich sollen die Texte ersetzt werden ?"), this));
    form->addRow(areaRow);
    form->addRow(QStringLiteral("Alte Texte"), m_old);
    form->addRow(QStringLiteral("Ersetzen durch"), m_new);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(replaceButton);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addLayout(buttons);
    resize(620, 260);
    fill();
}

Replacement::Area CDlgErsetzen::area() const { return Replacement::Area(m_area->currentData().toInt()); }

// Offers the values of the current area only. It replaces the lines of both boxes, so it has to
// run again whenever the area changes.
void CDlgErsetzen::fill()
{
    const Replacement::Values values = Replacement::values(m_doc, m_entries, area());
    m_old->setLines(values.oldValues);
    m_new->setLines(values.newValues);
}

void CDlgErsetzen::replace()
{
    // Both texts are read once here, so the question, the serial check and the replacement all
    // work with the same pair.
    const QString oldText = m_old->currentText();
    const QString newText = m_new->currentText();
    // All four values go into one arg() call, which fills the placeholders in a single pass: a
    // "%1" inside the user's old or new text stays as it is.
    QString question = StringTable::text(416).arg(QString::number(m_entries.size()), Replacement::areaName(area()),
                                                   oldText, newText);
    // Serial numbers have a check of their own. A problem ends the attempt before the question and
    // before anything is recorded; otherwise a note is added below the question.
    if (area() == Replacement::Serial) {
        const QString problem = Replacement::serialProblem(oldText, newText);
        if (!problem.isEmpty()) {
            Prompt::warn(this, problem);
            return;
        }
        question += QLatin1Char('\n') + Replacement::serialNote(oldText, newText);
    }
    if (Prompt::question(this, question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    // One step for the whole replacement, holding the old and new texts of the rows it changed.
    ChangeRecorder record(m_history, QStringLiteral("Ersetzen in %1 (%n)").arg(Replacement::areaName(area())),
                          Replacement::touchedFields(area()));
    // The order matters: before() has to see the rows while they still hold the old texts, and
    // commit() follows when the new ones are in place.
    record.before(m_entries);
    const int changed = Replacement::replace(m_doc, m_entries, area(), oldText, newText);
    record.commit();
    if (changed > 0) {
        // Set once and never taken back: if the first replacement changes 3 rows and a second one
        // none, replaced() still returns true and the caller redraws.
        m_replaced = true;
        Prompt::inform(this, QMessageBox::Information, StringTable::text(418).arg(changed));
    } else {
        Prompt::inform(this, QMessageBox::Information, StringTable::text(417));
    }
}

} // namespace zelkora
