#pragma once

#include "search/SearchMatcher.h"

#include <QDialog>
#include <vector>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QTabWidget;

namespace zelkora {

class CDlgSuchen1;
class CDlgSuchen2;
class JobThread;
class ProgressLines;
class SettingsStore;

// "Suchen": where to search, the criteria of the two pages, and the combination. Accepting runs
// the search; the caller then shows the result.
class CDlgSuchen : public QDialog
{
    Q_OBJECT
public:
    struct Counts
    {
        int entries = 0;
        int rows = 0;
        int marked = 0;
    };

    CDlgSuchen(SettingsStore& settings, const Counts& counts, const QString& projectTitle, QWidget* parent = nullptr);

    // For runs without a person at the screen (a screenshot, a benchmark): a dialog handler
    // for Prompt that answers this dialog with "Suchen" over every entry and shows any other
    // dialog as usual.
    static int searchEverything(QDialog& dialog);

    SearchMatcher::Scope scope() const;
    SearchCriteria criteria() const;
    CDlgSuchen1* generalPage() const { return m_general; }
    CDlgSuchen2* furtherPage() const { return m_further; }
    QRadioButton* scopeRadio(SearchMatcher::Scope scope) const;
    QLineEdit* titleField() const { return m_title; }

    // The project is still being read (its entry count is in the counts already): a line under
    // the pages shows how far. The dialog can be answered meanwhile; the search runs once the
    // entries are there.
    void followReading(JobThread* reading);
    QString readingText() const;

    // "Rücksetzen": no inversion, pages UND, every page in its reset state. The scope stays.
    void reset();
    // "Suchen": stores the criteria and closes with OK.
    void search();

private:
    SettingsStore& m_settings;
    int m_entries;
    QRadioButton* m_project;
    QRadioButton* m_multi;
    QRadioButton* m_shown;
    QRadioButton* m_marked;
    QLineEdit* m_title;
    QCheckBox* m_invert;
    QRadioButton* m_pagesAnd;
    QRadioButton* m_pagesOr;
    QTabWidget* m_tabs;
    CDlgSuchen1* m_general;
    CDlgSuchen2* m_further;
    ProgressLines* m_reading = nullptr;
};

} // namespace zelkora
