/*
 * Drives the search dialog through a real main window on a saved project of 120 entries and checks
 * which rows the list shows afterwards. SetUp saves the project but does not open it, because
 * opening it brings up the dialog: a test calls openWith first and then search, which triggers the
 * command. Both pass the test's lambda to a scripted answer that runs while the dialog is up, so
 * the lambda ends the dialog with search() or reject(). The steps of a test share one window, so
 * each search starts from the rows and criteria left by the one before.
 */
#include "WidgetTestSupport.h"
#include "app/SettingsStore.h"
#include "model/CZelkoraDoc.h"
#include "search/CDlgSuchen.h"
#include "search/CDlgSuchen1.h"
#include "search/CDlgSuchen2.h"
#include "widgets/CommandTable.h"
#include "window/CMainFrame.h"
#include "window/CZelkoraView.h"
#include "window/CatalogListModel.h"
#include "persistence/ProjectFile.h"
#include "widgets/CommandIds.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>

#include <functional>
#include <set>
#include <gtest/gtest.h>

using namespace zelkora;

namespace {

// 120 entries: descriptions "Film 0" .. "Film 119", persons Anna for every fourth.
class SearchDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The tests here answer the dialog themselves. The flag is shared test state, so TearDown
        // sets it back to true.
        test::autoAcceptSearchDialog = false;
        // Removed before the window exists, so that a value stored earlier cannot influence these
        // searches.
        for (const char* s : {"Ini_Suchen", "Ini_Suchen1", "Ini_Suchen2"})
            settings.remove(QString::fromLatin1(s), QStringLiteral("UndOder"));
        CZelkoraDoc doc;
        doc.setDriveSource({});
        for (int i = 0; i < 120; ++i) {
            auto e = std::make_unique<CListData>();
            // Padded to three digits, so that order by name is also order by number: f002 comes
            // before f010.
            e->fileName = QStringLiteral("f%1.mp4").arg(i, 3, 10, QLatin1Char('0'));
            e->description = QStringLiteral("Film %1").arg(i);
            // 0, 4, ... 116: 30 entries, the count the searches for "anna" expect.
            if (i % 4 == 0)
                e->persons = QStringLiteral("Anna");
            doc.adoptEntry(std::move(e));
        }
        project = dir.filePath(QStringLiteral("Filme (2013).zkat"));
        ASSERT_TRUE(ProjectFile::save(doc, project));
        frame = std::make_unique<CMainFrame>(settings);
        frame->show();
    }
    void TearDown() override
    {
        test::autoAcceptSearchDialog = true;
        frame->document().setModifiedFlag(false);
        frame.reset();
    }
    CZelkoraView& view() { return *frame->view(); }
    // The dialog that the command shows is handed to action, synchronously.
    static std::function<int(CDlgSuchen&)> answering(std::function<void(CDlgSuchen*)> action)
    {
        // Captured by value, because the returned function outlives this call. The result is read
        // after action has run and is therefore the one search() or reject() has set.
        return [action](CDlgSuchen& dlg) {
            action(&dlg);
            return dlg.result();
        };
    }
    void openWith(std::function<void(CDlgSuchen*)> action)
    {
        test::Answers answers;
        // Must be in place before openProject, as the dialog appears and is answered inside that
        // call.
        answers.onDialog<CDlgSuchen>(answering(std::move(action)));
        ASSERT_TRUE(frame->openProject(project));
    }
    void search(std::function<void(CDlgSuchen*)> action)
    {
        test::Answers answers;
        answers.onDialog<CDlgSuchen>(answering(std::move(action)));
        // A disabled QAction ignores trigger(), so the command states are brought up to date
        // first.
        frame->updateStates();
        frame->commands()->action(cmd::Search)->trigger();
    }

    QTemporaryDir dir;
    QString project;
    SettingsStore settings;
    std::unique_ptr<CMainFrame> frame;
};

} // namespace

TEST_F(SearchDialog, OpeningAProjectOffersTheSearchAndScopesShowTheirCounts)
{
    QString title;
    openWith([&title](CDlgSuchen* dlg) {
        title = dlg->titleField()->text();
        // Lower case on purpose: it has to find "Anna".
        dlg->generalPage()->personsEdit()->setText(QStringLiteral("anna"));
        dlg->search();
    });
    EXPECT_EQ(title, QStringLiteral("Filme (2013).zkat")); // a title ending in ")" stays whole
    EXPECT_EQ(view().model()->rowCount(), 30);
    view().setMarkedRows({0, 1, 2, 3, 4});
    QStringList scopes;
    bool markedEnabled = false;
    search([&](CDlgSuchen* dlg) {
        for (auto s : {SearchMatcher::Scope::AllEntries, SearchMatcher::Scope::ShownRows, SearchMatcher::Scope::MarkedRows})
            scopes.append(dlg->scopeRadio(s)->text());
        markedEnabled = dlg->scopeRadio(SearchMatcher::Scope::MarkedRows)->isEnabled();
        dlg->reject();
    });
    EXPECT_EQ(scopes, (QStringList{"Nur im aktuellen Projekt (Anzahl = 120)", "In allen angezeigten Zeilen (Anzahl = 30)",
                                   "In allen markierten Zeilen (Anzahl = 5)"}));
    EXPECT_TRUE(markedEnabled);
    EXPECT_EQ(view().model()->rowCount(), 30); // cancel changes nothing

    // Searching the shown rows narrows them.
    search([](CDlgSuchen* dlg) {
        dlg->scopeRadio(SearchMatcher::Scope::ShownRows)->setChecked(true);
        // In the whole project 31 descriptions contain this text (1, 10 to 19, 100 to 119); of the
        // 30 rows shown, seven do.
        dlg->generalPage()->descriptionEdit()->setText(QStringLiteral("Film 1"));
        dlg->search();
    });
    EXPECT_EQ(view().model()->rowCount(), 7); // 12, 16, 100, 104, 108, 112, 116
}

TEST_F(SearchDialog, CancelKeepsTheLastSearchesCriteria)
{
    openWith([](CDlgSuchen* dlg) {
        dlg->generalPage()->descriptionEdit()->setText(QStringLiteral("Film 1"));
        dlg->search();
    });
    search([](CDlgSuchen* dlg) {
        // This edit must be gone in the next dialog, which has to show the text of the last search
        // that was carried out.
        dlg->generalPage()->descriptionEdit()->setText(QStringLiteral("geändert"));
        dlg->reject();
    });
    QString shown;
    search([&shown](CDlgSuchen* dlg) {
        shown = dlg->generalPage()->descriptionEdit()->text();
        dlg->reject();
    });
    EXPECT_EQ(shown, QStringLiteral("Film 1"));
}

TEST_F(SearchDialog, NoEntryIsShownTwice)
{
    openWith([](CDlgSuchen* dlg) { dlg->reset(); dlg->search(); });
    view().setMarkedRows({0, 1});
    view().showOnlyMarked(); // 118 entries hidden
    search([](CDlgSuchen* dlg) {
        dlg->reset();
        // f000.mp4 is both still shown and a match, so a search that merely added its matches
        // would list it twice.
        dlg->generalPage()->personsEdit()->setText(QStringLiteral("anna"));
        dlg->search();
    });
    EXPECT_EQ(view().model()->rowCount(), 30);
    view().showAll();
    // The set drops repeated pointers, so the sizes agree only if no entry is listed twice.
    std::set<CListData*> unique(frame->document().shownEntries.begin(), frame->document().shownEntries.end());
    EXPECT_EQ(unique.size(), frame->document().shownEntries.size());
    // Reset and search over the project: every entry again, sorted by name; inverted: none.
    search([](CDlgSuchen* dlg) { dlg->reset(); dlg->search(); });
    EXPECT_EQ(view().model()->rowCount(), 120);
    EXPECT_EQ(view().model()->entry(0)->fileName, QStringLiteral("f000.mp4"));
}
