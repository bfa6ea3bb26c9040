#include "PlainText.h"

#include <QLabel>
#include <QTextDocument>

namespace zelkora {

QLabel* PlainText::label(QWidget* parent)
{
    auto* l = new QLabel(parent);
    makePlain(l);
    return l;
}

void PlainText::makePlain(QLabel* label) { label->setTextFormat(Qt::PlainText); }

QString PlainText::toolTip(const QString& text)
{
    // Tooltips have no format of their own: escaped text in a paragraph that keeps its blanks
    // and line breaks is shown as written.
    if (text.isEmpty())
        return text;
    return Qt::convertFromPlainText(text, Qt::WhiteSpacePre);
}

} // namespace zelkora
