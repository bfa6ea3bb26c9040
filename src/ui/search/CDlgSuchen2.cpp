/*
 * Shows the page for file name, folder and type, and copies these texts between its widgets and a
 * SearchCriteria. load() fills the page and take() reads it back, each touching only this page's
 * fields, so the object can be shared with another page. Return in a field is passed on as
 * searchRequested() for the owner to act on.
 */
#include "CDlgSuchen2.h"

#include "search/SearchCriteria.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zelkora {

CDlgSuchen2::CDlgSuchen2(QWidget* parent)
    : QWidget(parent), m_fileName(new QLineEdit(this)), m_folder(new QLineEdit(this)), m_type(new QLineEdit(this)),
      m_and(new QRadioButton(QStringLiteral("UND"), this)), m_or(new QRadioButton(QStringLiteral("ODER"), this))
{
    setObjectName(QStringLiteral("dialog412"));
    auto* note = new QLabel(QStringLiteral(" Mehrere Suchbegriffe in einem Textfeld durch Semikolon (;) [entspricht ODER] "
                                           "oder durch Plus (+) [entspricht UND] trennen.\n"),
                            this);
    note->setWordWrap(true);
    auto* texts = new QGroupBox(QStringLiteral("Textfelder (können mit UND oder ODER verknüpft werden)"), this);
    auto* form = new QFormLayout(texts);
    form->addRow(QStringLiteral("Dateiname"), m_fileName);
    form->addRow(QStringLiteral("Verzeichnis"), m_folder);
    form->addRow(QStringLiteral("Typ"), m_type);
    auto* link = new QGroupBox(QStringLiteral("Verknüpfung der Suchbegriffe"), texts);
    auto* linkRow = new QHBoxLayout(link);
    // The layout moves both buttons into the link box, where Qt keeps them exclusive.
    linkRow->addWidget(m_and);
    linkRow->addWidget(m_or);
    form->addRow(link);
    for (QLineEdit* e : {m_fileName, m_folder, m_type})
        connect(e, &QLineEdit::returnPressed, this, &CDlgSuchen2::searchRequested);
    auto* criteria = new QGroupBox(QStringLiteral("Suchkriterien"), this);
    auto* column = new QVBoxLayout(criteria);
    column->addWidget(note);
    column->addWidget(texts);
    column->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(criteria);
    // Starts from the default criteria, so that one of the two link buttons is checked before
    // take() can be called.
    load(SearchCriteria());
}

// The link here is furtherTextAnd, separate from textAnd of the general page: one page can use UND
// while the other uses ODER.
void CDlgSuchen2::load(const SearchCriteria& c)
{
    m_fileName->setText(c.fileName);
    m_folder->setText(c.folder);
    m_type->setText(c.type);
    (c.furtherTextAnd ? m_and : m_or)->setChecked(true);
}

void CDlgSuchen2::take(SearchCriteria& c) const
{
    c.fileName = m_fileName->text();
    c.folder = m_folder->text();
    c.type = m_type->text();
    // Only UND is read; if it is unchecked, ODER applies.
    c.furtherTextAnd = m_and->isChecked();
}

} // namespace zelkora
