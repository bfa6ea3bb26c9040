#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace zelkora {

// Names, paths and tag values come from files: Qt guesses "rich text" for labels, tooltips
// and message boxes whose text looks like HTML, and a folder named <img src="/dev/zero"> would
// then be loaded. Every place that shows such a text goes through here.
class PlainText
{
public:
    // A label that never reads its text as HTML.
    static QLabel* label(QWidget* parent);
    static void makePlain(QLabel* label);
    // A tooltip that shows text literally, line breaks kept ("" stays "": no tooltip).
    static QString toolTip(const QString& text);
};

} // namespace zelkora
