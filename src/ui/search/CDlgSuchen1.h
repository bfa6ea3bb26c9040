#pragma once

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace zelkora {

struct SearchCriteria;

// Search page "Allgemein": the user texts, their link, the origin flags and the date range.
class CDlgSuchen1 : public QWidget
{
    Q_OBJECT
public:
    explicit CDlgSuchen1(QWidget* parent = nullptr);

    void load(const SearchCriteria& c);
    void take(SearchCriteria& c) const;
    QLineEdit* descriptionEdit() const { return m_description; }
    QLineEdit* personsEdit() const { return m_persons; }
    QLineEdit* dateFromEdit() const { return m_from; }
    // "C": the description into the other three texts, and ODER.
    void copyDescription();

Q_SIGNALS:
    void searchRequested();

private:
    void pickDate(QLineEdit* field);

    QLineEdit* m_description;
    QLineEdit* m_persons;
    QLineEdit* m_places;
    QLineEdit* m_scenes;
    QRadioButton* m_and;
    QRadioButton* m_or;
    QCheckBox* m_origins[4];
    QLineEdit* m_from;
    QLineEdit* m_to;
};

} // namespace zelkora
