#pragma once

#include "annotation/GroupTexts.h"

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QToolButton;

namespace zelkora {

// Page "Allgemein" of the group texts: description, date, persons and places. A field the
// marked rows agree on shows their text on white; a field they differ on stays empty on light
// red. Only fields the user changes (typing, the calendar, a chosen value) count as changed.
class CDlgGruppe1 : public QWidget
{
    Q_OBJECT
public:
    explicit CDlgGruppe1(QWidget* parent = nullptr);

    void load(const GroupTexts::Common& common);
    // The changed fields' texts.
    std::array<std::optional<QString>, GroupTexts::kFields> changes() const;

    // The text field that last had the focus, or -1 before any had.
    int lastFocused() const { return m_lastFocused; }
    // Puts a text into a field as if the user had typed it.
    void setFieldText(GroupTexts::Field field, const QString& text);
    QString fieldText(GroupTexts::Field field) const;
    bool isLightRed(GroupTexts::Field field) const;
    QWidget* field(GroupTexts::Field field) const;
    QToolButton* calendarButton() const { return m_calendar; }
    // The calendar beside "Datum": the picked day goes into the field.
    void pickDate();

    static const QColor& lightRed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_description;
    QLineEdit* m_date;
    QToolButton* m_calendar;
    QPlainTextEdit* m_persons;
    QPlainTextEdit* m_places;
    int m_lastFocused = -1;
};

} // namespace zelkora
