#pragma once

#include <QComboBox>

namespace zelkora {

// An editable box of values to choose from: lines alternately light grey and plain, a popup as
// wide as the longest line, at least ten lines when it opens. Line breaks in values are written
// backslash-n; compact, every value is one line as written, otherwise each backslash-n breaks
// the line in the popup. A chosen value goes into the edit part as written.
class CMyComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit CMyComboBox(QWidget* parent = nullptr);

    // Replaces the values; the edit part keeps its text.
    void setLines(const QStringList& lines);
    QStringList lines() const;
    void setCompact(bool compact);
    bool isCompact() const { return m_compact; }

    void showPopup() override;

    static const QColor& evenLineColour();

private:
    bool m_compact = true;
};

} // namespace zelkora
