/*
 * Registers the commands for printing, preview, direct printing and page setup, and carries them
 * out. Printing and preview open the same preview dialog, while direct printing sends the pages
 * straight to the printer. Each of these builds a new ListPrinter from the list as it stands at
 * that moment. All four commands share one SessionPrinter, through which the page setup reaches
 * the later prints.
 */
#include "PrintCommands.h"

#include "widgets/CatalogList.h"
#include "ListPrinter.h"
#include "model/CZelkoraDoc.h"
#include "widgets/CommandArea.h"
#include "widgets/CommandIds.h"
#include "widgets/CommandTable.h"
#include "widgets/Prompt.h"

#include <QAction>
#include <QFileDialog>
#include <QPageSetupDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QToolBar>

#include <memory>

namespace zelkora {

namespace {

ListPrinter listPrinter(const CommandArea& area)
{
    QString title = area.doc.title();
    // Keeps the marker out of the heading and the PDF's title: "Filme (*)" is printed as "Filme".
    title.remove(QStringLiteral(" (*)"));
    return ListPrinter(area.doc.shownEntries, area.list.columnDisplayOrder(), area.list.columnWidthsInDisplayOrder(),
                       title);
}

// Builds its own pages, and writePdf picks the orientation from the columns, so the session's page
// setup has no effect on the file.
void savePdf(const CommandArea& area, QWidget* parent)
{
    QFileDialog chooser(parent, QStringLiteral("Als PDF speichern"), QString(), QStringLiteral("PDF-Dateien (*.pdf)"));
    chooser.setAcceptMode(QFileDialog::AcceptSave);
    chooser.setDefaultSuffix(QStringLiteral("pdf"));
    if (Prompt::exec(chooser) != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return;
    QString error;
    if (!listPrinter(area).writePdf(chooser.selectedFiles().front(), &error))
        Prompt::warn(parent, error);
}

// One printer for the session, so that the page setup holds for the next print; the orientation
// the user chose there holds too, and the automatic one only while none was chosen.
struct SessionPrinter
{
    QPrinter printer{QPrinter::HighResolution};
    bool orientationChosen = false;

    void orient(const ListPrinter& pages)
    {
        // Decided anew for each print, since the columns may have changed since the last one.
        if (!orientationChosen)
            printer.setPageOrientation(pages.wantsLandscape() ? QPageLayout::Landscape : QPageLayout::Portrait);
    }
};

void preview(const CommandArea& area, SessionPrinter& session)
{
    const ListPrinter pages = listPrinter(area);
    session.orient(pages);
    QPrinter& printer = session.printer;
    QPrintPreviewDialog dlg(&printer, area.window);
    dlg.setWindowTitle(QStringLiteral("Seitenansicht"));
    // The dialog asks again whenever it has to redraw, for instance after a change of paper. pages
    // is captured by reference, which holds because exec returns before it goes out of scope; one
    // object for all requests also lets its cached layout be reused.
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg, [&pages](QPrinter* p) { pages.print(*p); });
    // If Qt's dialog has no toolbar, the preview still works, only without the PDF button.
    if (QToolBar* bar = dlg.findChild<QToolBar*>()) {
        bar->addSeparator();
        QAction* pdf = bar->addAction(QIcon::fromTheme(QStringLiteral("application-pdf")), QStringLiteral("Als PDF speichern"));
        QObject::connect(pdf, &QAction::triggered, &dlg, [&area, &dlg] { savePdf(area, &dlg); });
    }
    Prompt::exec(dlg);
}

} // namespace

void PrintCommands::add(const CommandArea& area)
{
    // Shared by the handlers, which keep the printer alive after add has returned.
    auto printer = std::make_shared<SessionPrinter>();
    const auto anyRow = [area] { return !area.doc.shownEntries.empty(); };
    area.commands.add(cmd::FilePrint, QStringLiteral("document-print"), [area, printer] { preview(area, *printer); }, anyRow);
    area.commands.add(cmd::FilePrintPreview, QStringLiteral("document-print-preview"),
                      [area, printer] { preview(area, *printer); }, anyRow);
    area.commands.add(cmd::FilePrintDirect, QStringLiteral("document-print-direct"), [area, printer] {
        // Only direct printing needs this check, as the preview is of use without a printer.
        if (QPrinterInfo::availablePrinters().isEmpty()) {
            Prompt::warn(area.window, QStringLiteral("Es ist kein Drucker eingerichtet. In der Seitenansicht kann die "
                                                     "Liste als PDF gespeichert werden."));
            return;
        }
        const ListPrinter pages = listPrinter(area);
        printer->orient(pages);
        pages.print(printer->printer);
    }, anyRow);
    area.commands.add(cmd::FilePageSetup, QStringLiteral("document-page-setup"), [area, printer] {
        QPageSetupDialog dlg(&printer->printer, area.window);
        // Accepting the dialog counts as a choice even if the orientation was left as it was; from
        // then on orient leaves the printer alone.
        if (Prompt::exec(dlg) == QDialog::Accepted)
            printer->orientationChosen = true;
    });
    area.commands.setReason({cmd::FilePrint, cmd::FilePrintDirect, cmd::FilePrintPreview}, CommandTable::needsRows());
}

} // namespace zelkora
