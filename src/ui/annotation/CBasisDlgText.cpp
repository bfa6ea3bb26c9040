/*
 * Switches the controls listed in m_controls on or off together and, when a document is set, marks
 * it as modified.
 */
#include "CBasisDlgText.h"

#include "model/CZelkoraDoc.h"

namespace zelkora {

CBasisDlgText::CBasisDlgText(const Context& context, QWidget* parent) : QWidget(parent), m_context(context) {}

void CBasisDlgText::setControlsEnabled(bool enabled)
{
    for (QWidget* w : std::as_const(m_controls))
        w->setEnabled(enabled);
}

void CBasisDlgText::markModified()
{
    if (m_context.doc)
        m_context.doc->setModifiedFlag(true);
}

} // namespace zelkora
