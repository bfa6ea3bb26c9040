/*
 * Shows which origins the marked rows have and reports the one the user picks. load() sets the
 * radios and their colours and then clears m_changed; from then on a click is what sets it, and
 * change() returns the checked origin.
 */
#include "CDlgGruppe2.h"

#include "CDlgGruppe1.h"
#include "CDlgText2.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zelkora {

CDlgGruppe2::CDlgGruppe2(QWidget* parent) : QWidget(parent), m_group(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("dialog416"));
    auto* box = new QGroupBox(QStringLiteral("Herkunft"), this);
    auto* column = new QVBoxLayout(box);
    for (int o = 0; o < GroupTexts::kOrigins; ++o) {
        m_radios[size_t(o)] = CDlgText2::originRadio(o, box);
        // The button's id is the origin's number, so checkedId() can be returned as the origin
        // without a lookup.
        m_group->addButton(m_radios[size_t(o)], o);
        column->addWidget(m_radios[size_t(o)]);
    }
    // buttonClicked comes from clicks, not from setChecked(), so load() can check a radio without
    // this counting as a change.
    connect(m_group, &QButtonGroup::buttonClicked, this, [this] { m_changed = true; });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addStretch(1);
}

void CDlgGruppe2::load(const GroupTexts::Common& common)
{
    // No radio checked unless all rows share the origin.
    m_group->setExclusive(false);
    // An exclusive group does not let its checked radio be unchecked, hence the switch around this
    // loop.
    for (QRadioButton* r : m_radios)
        r->setChecked(false);
    m_group->setExclusive(true);
    const std::optional<int> shared = common.sharedOrigin();
    for (int o = 0; o < GroupTexts::kOrigins; ++o) {
        if (common.originCount[size_t(o)] == 0)
            continue;
        // An empty optional equals no number: if some rows have origin 0 and others 2, both radios
        // turn red and none is checked.
        if (shared == o) {
            m_radios[size_t(o)]->setChecked(true);
        } else {
            QRadioButton* r = m_radios[size_t(o)];
            QPalette p = r->palette();
            p.setColor(QPalette::Window, CDlgGruppe1::lightRed());
            r->setPalette(p);
            r->setAutoFillBackground(true);
        }
    }
    m_changed = false;
}

std::optional<int> CDlgGruppe2::change() const
{
    if (!m_changed || m_group->checkedId() < 0)
        return std::nullopt;
    return m_group->checkedId();
}

bool CDlgGruppe2::isLightRed(int origin) const
{
    const QRadioButton* r = m_radios[size_t(origin)];
    return r->autoFillBackground() && r->palette().color(QPalette::Window) == CDlgGruppe1::lightRed();
}

} // namespace zelkora
