/*
 * Shows the origin of a film as four radio buttons, one of them checked. The index of a button in
 * m_radios is the value stored in the entry, so listeToDlg and dlgToListe convert by position
 * alone.
 */
#include "CDlgText2.h"

#include "model/CListData.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zelkora {

CDlgText2::CDlgText2(const Context& context, QWidget* parent) : CBasisDlgText(context, parent)
{
    setObjectName(QStringLiteral("dialog390"));
    auto* group = new QGroupBox(QStringLiteral("Herkunft"), this);
    auto* column = new QVBoxLayout(group);
    for (int origin = 0; origin < 4; ++origin) {
        QRadioButton* r = originRadio(origin, group);
        column->addWidget(r);
        // clicked comes from the user's click and not from setChecked, so showing an entry does
        // not mark anything modified.
        connect(r, &QRadioButton::clicked, this, [this] { markModified(); });
        m_radios.append(r);
        m_controls.append(r);
    }
    m_radios[0]->setChecked(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addStretch(1);
    listeToDlg(nullptr);
}

// origin must be 0 to 3, as it indexes the table directly. The order of the lines is the stored
// meaning: reordering them would relabel existing entries, so 2 must stay "aus dem Internet".
QRadioButton* CDlgText2::originRadio(int origin, QWidget* parent)
{
    static const std::pair<const char*, const char*> origins[] = {
        {"unbekannt", "Die Herkunft des Filmes ist nicht bekannt."},
        {"eigener Film", "Es ist ein eigener Film."},
        {"aus dem Internet", "Der Film wurde aus dem Internet heruntergeladen."},
        {"gekaufter Film", "Der Film wurde auf DVD oder BluRay gekauft."},
    };
    auto* r = new QRadioButton(QString::fromUtf8(origins[origin].first), parent);
    r->setToolTip(QString::fromUtf8(origins[origin].second));
    return r;
}

bool CDlgText2::dlgToListe(CListData* entry)
{
    if (!entry)
        return true;
    for (int i = 0; i < m_radios.size(); ++i) {
        if (m_radios[i]->isChecked()) {
            entry->origin = uint8_t(i);
            break;
        }
    }
    return true;
}

// Without an entry the page falls back to origin 0 and is switched off.
void CDlgText2::listeToDlg(CListData* entry)
{
    if (!entry) {
        m_radios[0]->setChecked(true);
        setControlsEnabled(false);
        return;
    }
    setControlsEnabled(true);
    if (entry->origin <= 3)
        m_radios[entry->origin]->setChecked(true);
}

} // namespace zelkora
