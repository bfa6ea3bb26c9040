/*
 * An editable combo box whose popup can show one value on several lines. The stored values keep
 * their backslash-n throughout; only the delegate's painting and the width measuring in
 * showPopup() split them, both guided by the compact flag.
 */
#include "CMyComboBox.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace zelkora {

namespace {

class LineDelegate : public QStyledItemDelegate
{
public:
    // The box becomes the delegate's parent, so it deletes the delegate and the reference stays
    // valid as long as it is used. The cast is needed because a parent cannot be const.
    LineDelegate(const CMyComboBox& box) : QStyledItemDelegate(const_cast<CMyComboBox*>(&box)), m_box(box) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Changes only the text being drawn, not the item, so a chosen value reaches the edit part
        // as written.
        if (!m_box.isCompact())
            option->text.replace(QLatin1String("\\n"), QString(QChar::LineSeparator));
        if (index.row() % 2 == 0)
            option->backgroundBrush = CMyComboBox::evenLineColour();
    }

private:
    const CMyComboBox& m_box;
};

} // namespace

CMyComboBox::CMyComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    // Enter in the edit part must not add the typed text to the values.
    setInsertPolicy(QComboBox::NoInsert);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(20);
    setMaxVisibleItems(20);
    view()->setItemDelegate(new LineDelegate(*this));
    view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view()->setTextElideMode(Qt::ElideNone);
}

const QColor& CMyComboBox::evenLineColour()
{
    static const QColor grey(220, 220, 220);
    return grey;
}

void CMyComboBox::setLines(const QStringList& lines)
{
    // Fetched first, because clearing the box and selecting the first value both overwrite the
    // edit part.
    const QString typed = currentText();
    clear();
    addItems(lines);
    setCurrentIndex(lines.isEmpty() ? -1 : 0);
    setEditText(typed);
}

QStringList CMyComboBox::lines() const
{
    QStringList list;
    for (int i = 0; i < count(); ++i)
        list.append(itemText(i));
    return list;
}

void CMyComboBox::setCompact(bool compact)
{
    m_compact = compact;
    // Line heights change with the style: the popup measures its lines again.
    view()->reset();
}

void CMyComboBox::showPopup()
{
    // As wide as the longest line and one more character, so nothing is cut.
    const QFontMetrics fm(view()->font());
    int widest = 0;
    for (int i = 0; i < count(); ++i) {
        const QString text = itemText(i);
        // A value of ab, backslash-n, cdef is measured as eight characters when compact, otherwise
        // as its longer part of four.
        for (const QString& line : m_compact ? QStringList{text} : text.split(QLatin1String("\\n")))
            widest = std::max(widest, fm.horizontalAdvance(line));
    }
    // Room for the vertical scroll bar is added, and the width stops at 1200; longer lines are
    // reached by scrolling sideways.
    view()->setMinimumWidth(std::min(widest + fm.averageCharWidth() + view()->verticalScrollBar()->sizeHint().width() + 8,
                                     1200));
    QComboBox::showPopup();
}

} // namespace zelkora
