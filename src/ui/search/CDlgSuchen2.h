/*
 * Declares a search page that exchanges its three texts and their link with a SearchCriteria
 * through load() and take(), and asks its owner to search by emitting searchRequested().
 */
#pragma once

#include <QWidget>

class QLineEdit;
class QRadioButton;

namespace zelkora {

struct SearchCriteria;

// Search page "Weitere Suchfelder": file name, folder and type.
class CDlgSuchen2 : public QWidget
{
    Q_OBJECT
public:
    explicit CDlgSuchen2(QWidget* parent = nullptr);

    void load(const SearchCriteria& c);
    void take(SearchCriteria& c) const;
    QLineEdit* fileNameEdit() const { return m_fileName; }

Q_SIGNALS:
    void searchRequested();

private:
    QLineEdit* m_fileName;
    QLineEdit* m_folder;
    QLineEdit* m_type;
    QRadioButton* m_and;
    QRadioButton* m_or;
};

} // namespace zelkora
