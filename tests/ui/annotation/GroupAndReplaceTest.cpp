/*
 * Drives the group text dialog and the replace dialog through the commands of a real main frame.
 * Each test marks rows, hands its answers to an Answers object, triggers the command and then
 * reads the entries back. The code given to onDialog() runs inside run(), so its checks are
 * finished before the line after run() is reached. The answers must therefore be registered before
 * the command is triggered. The entries and the document's modified flag carry the outcome from
 * the dialog to the checks.
 */
#include "WidgetTestSupport.h"
#include "EntryFixtures.h"
#include "annotation/CDlgErsetzen.h"
#include "annotation/CDlgGruppe.h"
#include "annotation/CDlgGruppe1.h"
#include "annotation/CDlgGruppe2.h"
#include "annotation/CDlgGruppeHelper.h"
#include "annotation/CDlgText.h"
#include "annotation/CDlgText2.h"
#include "annotation/CTextPane.h"
#include "app/SettingsStore.h"
#include "model/CZelkoraDoc.h"
#include "widgets/CMyComboBox.h"
#include "widgets/CommandIds.h"
#include "widgets/CommandTable.h"
#include "window/CMainFrame.h"
#include "window/CZelkoraView.h"
#include "window/CatalogListModel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace zelkora;

namespace {

// Three rows: descriptions A, A and B, origins 1, 1 and 2, the first two with persons.
class GroupAndReplace : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = std::make_unique<CMainFrame>(settings);
        frame->document().setDriveSource({});
        for (const auto& [description, origin] : {std::pair{"A", 1}, std::pair{"A", 1}, std::pair{"B", 2}}) {
            // The number given to the fixture is the count of entries so far, so the rows get
            // different numbers.
            auto e = test::fullEntry(int(frame->document().allEntries.size()));
            e->description = QString::fromUtf8(description);
            e->origin = uint8_t(origin);
            frame->view()->addEntry(std::move(e));
        }
        // Makes the persons differ between the rows: the first two keep Anna and Otto, the third
        // has none.
        entry(2)->persons.clear();
        // Cleared after the rows are built, so that isModified() later reports what the test did
        // and not this preparation.
        frame->document().setModifiedFlag(false);
        frame->show();
    }
    void TearDown() override
    {
        // Tests leave the document modified; the frame is to be destroyed with nothing left to
        // save.
        frame->document().setModifiedFlag(false);
        frame.reset();
    }
    // Counts the rows the list shows, which is not the same as an index into allEntries. The entry
    // stays owned by the program.
    CListData* entry(int row) { return frame->view()->model()->entry(row); }
    // Marks row 0 alone first; the second call extends the marking from there to row 2, giving the
    // three rows the window titles count.
    void markAll()
    {
        frame->view()->selectFromOutside(0, false, false);
        frame->view()->selectFromOutside(2, true, false);
    }
    // Returns only after the dialog has been answered. Qt ignores trigger() on an action that was
    // disabled.
    void run(int command) { frame->commands()->action(command)->trigger(); }

    // Declared before the frame, which is built on it, so that it is also destroyed after the
    // frame.
    SettingsStore settings;
    std::unique_ptr<CMainFrame> frame;
};

} // namespace

TEST_F(GroupAndReplace, GroupTextsShowWhatRowsShareAndWriteOnlyChangedFields)
{
    // No row is marked yet. The state of the action follows the marking when refresh() is called.
    EXPECT_FALSE(frame->commands()->action(cmd::GroupTexts)->isEnabled());
    markAll();
    frame->commands()->refresh();
    EXPECT_TRUE(frame->commands()->action(cmd::GroupTexts)->isEnabled());

    test::Answers answers;
    answers.onDialog<CDlgGruppe>([](CDlgGruppe& dlg) {
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Gruppentexte für alle 3 markierten Zeilen"));
        CDlgGruppe1* page = dlg.generalPage();
        // Light red stands for rows that differ: A, A and B have no common description, so the
        // field stays empty.
        EXPECT_TRUE(page->isLightRed(GroupTexts::Description));
        EXPECT_EQ(page->fieldText(GroupTexts::Description), QString());
        EXPECT_FALSE(page->isLightRed(GroupTexts::Date)); // the same day in every row
        EXPECT_EQ(page->fieldText(GroupTexts::Date), QStringLiteral("01.07.2013"));
        EXPECT_TRUE(page->isLightRed(GroupTexts::Persons));
        EXPECT_FALSE(page->isLightRed(GroupTexts::Places));
        CDlgGruppe2* options = dlg.optionsPage();
        for (int o = 0; o < 4; ++o)
            EXPECT_FALSE(options->radio(o)->isChecked()) << o;
        // Here light red shows which origins occur among the rows: 1 and 2 do, 3 does not. With no
        // common origin no radio is checked.
        EXPECT_TRUE(options->isLightRed(1));
        EXPECT_TRUE(options->isLightRed(2));
        EXPECT_FALSE(options->isLightRed(3));

        // "Anzeigen ..." offers the persons the rows hold; the chosen one counts as typed.
        QApplication::setActiveWindow(&dlg);
        // The field that had the focus last decides whose values showValues() offers. Qt delivers
        // focus only in the active window, hence the activation before it.
        page->field(GroupTexts::Persons)->setFocus();
        EXPECT_EQ(page->lastFocused(), GroupTexts::Persons);
        // Becomes the innermost Answers while this lambda runs, so it answers the helper dialog;
        // at the end of the lambda the outer one is back in charge.
        test::Answers inner;
        inner.onDialog<CDlgGruppeHelper>([](CDlgGruppeHelper& helper) {
            EXPECT_EQ(helper.windowTitle(), QStringLiteral("Alle Einträge des Feldes Personen"));
            EXPECT_EQ(helper.list()->count(), 1); // the empty text of row 3 is not offered
            return int(QDialog::Accepted);
        });
        // The helper opens and closes within this call. Its one text, Anna and Otto, becomes the
        // new text for the persons field.
        dlg.showValues();
        QTest::keyClicks(static_cast<QLineEdit*>(page->field(GroupTexts::Description)), QStringLiteral("C"));
        // Appending joins a description with a space (A and C give "A C") and persons with a line
        // break. An empty text takes the new one without a separator, as row 2 shows.
        dlg.appendRadio()->setChecked(true);
        return int(QDialog::Accepted);
    });
    run(cmd::GroupTexts);
    EXPECT_EQ(entry(0)->description, QStringLiteral("A C"));
    EXPECT_EQ(entry(2)->description, QStringLiteral("B C"));
    EXPECT_EQ(entry(0)->persons, QStringLiteral("Anna\r\nOtto\r\nAnna\r\nOtto")); // appended as a new line
    EXPECT_EQ(entry(2)->persons, QStringLiteral("Anna\r\nOtto"));
    EXPECT_EQ(entry(0)->origin, 1); // no radio clicked: every row keeps its own
    EXPECT_EQ(entry(2)->origin, 2);
    EXPECT_TRUE(frame->document().isModified());
}

TEST_F(GroupAndReplace, GroupTextsOkWithoutChangesReloadsTheSingleRow)
{
    frame->view()->selectFromOutside(0, false, false);
    CDlgText* text = frame->textPane()->generalPage();
    // Cleared because the typed text would otherwise join the old one. It stands in the pane only;
    // the command has to bring it into the entry before the dialog reads it.
    text->descriptionEdit()->clear();
    QTest::keyClicks(text->descriptionEdit(), QStringLiteral("getippt"));
    // Typing has set the flag. Cleared here, it shows afterwards that an OK without changes does
    // not count as a modification.
    frame->document().setModifiedFlag(false);

    test::Answers answers;
    answers.onDialog<CDlgGruppe>([](CDlgGruppe& dlg) {
        // What the pane held reached the entry before the dialog looked at it.
        EXPECT_EQ(dlg.generalPage()->fieldText(GroupTexts::Description), QStringLiteral("getippt"));
        EXPECT_TRUE(dlg.optionsPage()->radio(1)->isChecked());
        return int(QDialog::Accepted);
    });
    run(cmd::GroupTexts);
    EXPECT_FALSE(frame->document().isModified());
    EXPECT_EQ(entry(0)->description, QStringLiteral("getippt"));

    // The same dialog class again: this action replaces the one registered above.
    answers.onDialog<CDlgGruppe>([](CDlgGruppe& dlg) {
        dlg.optionsPage()->radio(3)->click();
        return int(QDialog::Accepted);
    });
    run(cmd::GroupTexts);
    EXPECT_EQ(entry(0)->origin, 3);
    EXPECT_TRUE(frame->textPane()->optionsPage()->radio(3)->isChecked()); // the pane shows the new origin
}

TEST_F(GroupAndReplace, ReplaceSeveralTimesInOneRun)
{
    markAll();
    test::Answers answers;
    // Each confirmed replace() uses two answers, the question and the report; the refused third
    // one uses only the question. That makes the five boxes counted below.
    answers.then(QMessageBox::Yes).then(QMessageBox::Ok).then(QMessageBox::Yes).then(QMessageBox::Ok).then(QMessageBox::No);
    answers.onDialog<CDlgErsetzen>([](CDlgErsetzen& dlg) {
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Texte ersetzen für alle 3 markierten Zeilen"));
        // An empty line first, then each different description once: A, A and B give two values.
        EXPECT_EQ(dlg.oldBox()->lines(), (QStringList{"", "A", "B"}));
        // Upper and lower case count as equal: "a" finds the A of the first two rows and not the
        // B, so the report names 2 changed rows.
        dlg.oldBox()->setEditText(QStringLiteral("a"));
        dlg.newBox()->setEditText(QStringLiteral("Ahoi"));
        dlg.replace();

        // Another area keeps what was typed; the values are those of the new area.
        dlg.areaBox()->setCurrentIndex(1);
        // A line break within a text is shown as a backslash and an n, which keeps the value on
        // one line of the box.
        EXPECT_EQ(dlg.oldBox()->lines(), (QStringList{"", "Anna\\nOtto"}));
        EXPECT_EQ(dlg.oldBox()->currentText(), QStringLiteral("a"));
        dlg.compactBox()->setChecked(false);
        EXPECT_FALSE(dlg.oldBox()->isCompact());
        EXPECT_EQ(dlg.newBox()->currentText(), QStringLiteral("Ahoi"));
        dlg.oldBox()->setEditText(QStringLiteral("Paris"));
        dlg.replace(); // nothing there
        dlg.replace(); // answered No: nothing happens
        // Replacing takes effect with each replace(), so leaving with Rejected undoes nothing.
        return int(QDialog::Rejected);
    });
    run(cmd::Replace);
    // Fatal on a wrong count, because the boxes are read by index afterwards.
    ASSERT_EQ(answers.boxes().size(), 5u);
    EXPECT_EQ(answers.boxes()[0].text,
              QStringLiteral("Soll in allen markierten Zeilen (Anzahl = 3)\nim Bereich \"Beschreibung\"\nalle vorhandenen "
                             "Texte \"a\"\ndurch die neuen Texte \"Ahoi\" ersetzt werden ?\n"));
    EXPECT_EQ(answers.boxes()[0].defaultButton, QMessageBox::No);
    EXPECT_EQ(answers.boxes()[1].text, QStringLiteral("Es wurden Zeilen geändert (Anzahl = 2)."));
    EXPECT_EQ(answers.boxes()[3].text, QStringLiteral("Es wurde nichts ersetzt !"));
    EXPECT_EQ(entry(0)->description, QStringLiteral("Ahoi"));
    EXPECT_EQ(entry(2)->description, QStringLiteral("B"));
    EXPECT_TRUE(frame->document().isModified());
}

// A date that is no date would remove the date of every marked row: asked first, No by default.
TEST_F(GroupAndReplace, AMistypedGroupDateIsAskedAbout)
{
    markAll();
    frame->commands()->refresh();
    // No has to come first: Yes deletes the dates, and the second pass needs rows that still have
    // a valid one.
    for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
        // A new object for each pass, so that boxes() counts the questions of this pass alone.
        test::Answers answers;
        answers.onDialog<CDlgGruppe>([](CDlgGruppe& dlg) {
            auto* date = static_cast<QLineEdit*>(dlg.generalPage()->field(GroupTexts::Date));
            // The field already shows the common date 01.07.2013; selecting it lets the typed text
            // replace it. June has 30 days, so the 31st is well formed but no date.
            date->selectAll();
            QTest::keyClicks(date, QStringLiteral("31.06.2013"));
            return int(QDialog::Accepted);
        });
        answers.then(answer);
        run(cmd::GroupTexts);
        ASSERT_EQ(answers.boxes().size(), 1u);
        EXPECT_EQ(answers.boxes()[0].text, QStringLiteral("Das Datum „31.06.2013“ ist ungültig. Das Datum aller "
                                                          "markierten Zeilen wird gelöscht. Fortfahren?"));
        EXPECT_EQ(answers.boxes()[0].defaultButton, QMessageBox::No);
        // One check for both passes: after No the date must still be valid, after Yes it must not
        // be.
        EXPECT_EQ(entry(0)->date.status == OleDate::Valid, answer == QMessageBox::No);
    }
}
