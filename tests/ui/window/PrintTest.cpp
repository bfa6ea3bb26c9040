#include "WidgetTestSupport.h"
#include "EntryFixtures.h"
#include "app/SettingsStore.h"
#include "export/ListPrintLayout.h"
#include "model/CZelkoraDoc.h"
#include "widgets/CommandIds.h"
#include "widgets/CommandTable.h"
#include "window/CMainFrame.h"
#include "window/CZelkoraView.h"
#include "export/ListPrinter.h"

#include <QAction>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPageSetupDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace zelkora;

namespace {

class Printing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = std::make_unique<CMainFrame>(settings);
        frame->document().setDriveSource({});
        for (int i = 0; i < 250; ++i) {
            auto e = test::fullEntry(i);
            e->fileName = QStringLiteral("Film %1.mp4").arg(i, 3, 10, QLatin1Char('0'));
            frame->view()->addEntry(std::move(e));
        }
        frame->document().setModifiedFlag(false);
        frame->show();
    }
    void TearDown() override
    {
        frame->document().setModifiedFlag(false);
        frame.reset();
    }
    ListPrinter printer() const
    {
        return ListPrinter(frame->document().shownEntries, frame->view()->columnDisplayOrder(),
                           frame->view()->columnWidthsInDisplayOrder(), QStringLiteral("Filme"));
    }

    SettingsStore settings;
    std::unique_ptr<CMainFrame> frame;
};

} // namespace

// A page as the preview draws it: the frame inside the margins, and rows of text.
TEST_F(Printing, APageHasItsFrameAndRows)
{
    QImage page(1240, 1754, QImage::Format_RGB32); // A4 at 150 dpi
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        printer().paintPage(painter, QRectF(0, 0, 1240, 1754), 150, 0);
    }
    const int left = int(ListPrintLayout::mm(150, 15));
    EXPECT_LT(qGray(page.pixel(left, 900)), 200); // the frame's left edge (half a pixel wide here)
    EXPECT_GT(qGray(page.pixel(left - 10, 900)), 240); // nothing in the margin
    int dark = 0;
    for (int y = 300; y < 1500; y += 3) {
        for (int x = left + 5; x < 1100; x += 3)
            dark += qGray(page.pixel(x, y)) < 128;
    }
    EXPECT_GT(dark, 2000); // rows of text
}

// 250 rows as a PDF: every row on some page, the pages numbered "Seite n von m".
TEST_F(Printing, PdfHoldsEveryRowAndNumberedPages)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("Liste.pdf"));
    QString error;
    ASSERT_TRUE(printer().writePdf(pdf, &error)) << error.toStdString();
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!text.waitForStarted(10000))
        GTEST_SKIP() << "pdftotext missing (package poppler-utils)";
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    const qsizetype pages = out.count(QLatin1Char('\f'));
    ASSERT_GT(pages, 2);
    EXPECT_TRUE(out.contains(QStringLiteral("Seite 1 von %1").arg(pages)));
    EXPECT_TRUE(out.contains(QStringLiteral("Seite %1 von %1").arg(pages)));
    for (int i : {0, 1, 123, 249})
        EXPECT_TRUE(out.contains(QStringLiteral("Film %1.mp4").arg(i, 3, 10, QLatin1Char('0')))) << i;
    EXPECT_TRUE(out.contains(QStringLiteral("Dateiname")));
    EXPECT_EQ(out.count(QStringLiteral("Dateiname")), pages); // the titles on every page
}

TEST_F(Printing, PreviewOffersSavingAPdf)
{
    test::Answers answers;
    bool seen = false;
    answers.onDialog<QPrintPreviewDialog>([&](QPrintPreviewDialog& dlg) {
        QToolBar* bar = dlg.findChild<QToolBar*>();
        EXPECT_TRUE(bar);
        bool pdf = false;
        for (QAction* a : bar ? bar->actions() : QList<QAction*>())
            pdf = pdf || a->text() == QLatin1String("Als PDF speichern");
        EXPECT_TRUE(pdf);
        seen = true;
        return int(QDialog::Rejected);
    });
    frame->commands()->refresh();
    frame->commands()->action(cmd::FilePrintPreview)->trigger();
    EXPECT_TRUE(seen);
}

// The orientation chosen in "Druckeinrichtung" holds; the automatic one only while none was
// chosen (13 columns need a turned page).
TEST_F(Printing, TheChosenOrientationHolds)
{
    test::Answers answers;
    QList<QPageLayout::Orientation> seen;
    answers.onDialog<QPrintPreviewDialog>([&](QPrintPreviewDialog& dlg) {
        seen << dlg.printer()->pageLayout().orientation();
        return int(QDialog::Rejected);
    });
    frame->commands()->refresh();
    frame->commands()->action(cmd::FilePrintPreview)->trigger();
    answers.onDialog<QPageSetupDialog>([](QPageSetupDialog& dlg) {
        dlg.printer()->setPageOrientation(QPageLayout::Portrait);
        return int(QDialog::Accepted);
    });
    frame->commands()->action(cmd::FilePageSetup)->trigger();
    frame->commands()->action(cmd::FilePrintPreview)->trigger();
    EXPECT_EQ(seen, (QList<QPageLayout::Orientation>{QPageLayout::Landscape, QPageLayout::Portrait}));
}

// Nothing printed is cut: the date column is as wide as its dates, and a name wider than the
// page's share of its column goes on in further lines of its row.
TEST_F(Printing, CellsAreWholeOnPaper)
{
    QString longName = QStringLiteral("Anfangswort");
    for (int i = 0; i < 40; ++i)
        longName += QStringLiteral(" Wort%1").arg(i);
    longName += QStringLiteral(" Schlusswort.mp4");
    frame->document().shownEntries[7]->fileName = longName;
    const QString date = frame->document().shownEntries[0]->date.listText();
    ASSERT_FALSE(date.isEmpty());

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("Liste.pdf"));
    QString error;
    ASSERT_TRUE(printer().writePdf(pdf, &error)) << error.toStdString();
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    if (!text.waitForStarted(10000))
        GTEST_SKIP() << "pdftotext missing (package poppler-utils)";
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_EQ(out.count(date), 250) << date.toStdString();
    for (const char* word : {"Anfangswort", "Wort17", "Wort39", "Schlusswort.mp4"})
        EXPECT_TRUE(out.contains(QString::fromUtf8(word))) << word;
    EXPECT_FALSE(out.contains(QChar(0x2026))); // no "…" anywhere in the rows
    const qsizetype pages = out.count(QLatin1Char('\f'));
    EXPECT_TRUE(out.contains(QStringLiteral("Seite %1 von %1").arg(pages)));
    for (int i : {0, 6, 8, 249})
        EXPECT_TRUE(out.contains(QStringLiteral("Film %1.mp4").arg(i, 3, 10, QLatin1Char('0')))) << i;
}

// A cell wider than its column wraps at blanks only: a name that fits the column is never
// split ("Küste.mov" stays whole); only a word wider than the column is cut, into pieces that
// fit and together give the word.
TEST(ListPrinterWrap, AtBlanksOnlyAndLongWordsInPieces)
{
    QFont font;
    font.setPixelSize(20);
    const QFontMetricsF metrics(font);
    const double width = metrics.horizontalAdvance(QStringLiteral("Fahrt an der")) + 2;
    EXPECT_EQ(ListPrinter::wrapped(QStringLiteral("Fahrt an der Küste.mov"), font, width),
              (QStringList{"Fahrt an der", "Küste.mov"}));
    EXPECT_EQ(ListPrinter::wrapped(QStringLiteral("kurz"), font, width), QStringList{"kurz"});
    const QString longWord = QStringLiteral("Sommerurlaub_an_der_Nordsee_2013.mp4");
    const QStringList pieces = ListPrinter::wrapped(QStringLiteral("x ") + longWord, font, width);
    ASSERT_GE(pieces.size(), 3);
    EXPECT_EQ(pieces.front(), QStringLiteral("x"));
    EXPECT_EQ(pieces.mid(1).join(QString()), longWord);
    for (const QString& piece : pieces)
        EXPECT_LE(metrics.horizontalAdvance(piece), width) << piece.toStdString();
    // Characters beyond 16 bits are never cut in half.
    QString emoji;
    for (int i = 0; i < 30; ++i)
        emoji += QString::fromUcs4(U"\U0001F3AC");
    const QStringList cut = ListPrinter::wrapped(emoji, font, width);
    EXPECT_GT(cut.size(), 1);
    EXPECT_EQ(cut.join(QString()), emoji);
    for (const QString& piece : cut)
        EXPECT_TRUE(piece.isValidUtf16()) << piece.size();
}
