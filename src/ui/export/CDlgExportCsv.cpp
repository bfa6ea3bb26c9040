/*
 * Lets the user set the format and target of a CSV export and shows a sample of the result while
 * they do. The widgets are the only store of the settings: options() reads them afresh for both
 * the sample and the file, so the two follow the same format. Each change of a format field runs
 * updateExample(), and the export button runs exportFile(), which reports the outcome and leaves
 * the dialog open for another try.
 */
#include "CDlgExportCsv.h"
#include "widgets/Prompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zelkora {

// The vectors are the dialog's own, so later changes to the list's order do not reach it. The
// entries themselves are only pointed to and must stay alive as long as the dialog does.
CDlgExportCsv::CDlgExportCsv(std::vector<CListData*> rows, std::vector<int> columnOrder, QWidget* parent)
    : QDialog(parent), m_rows(std::move(rows)), m_columnOrder(std::move(columnOrder)),
      m_enclose(new QLineEdit(this)), m_separator(new QComboBox(this)),
      m_heading(new QCheckBox(QStringLiteral("Mit Überschrift"), this)), m_fileName(new QLineEdit(this)),
      m_example(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("CDlgExportCsv"));
    setWindowTitle(QStringLiteral("Liste als CSV-Datei exportieren"));
    setSizeGripEnabled(true);
    resize(760, 460);

    m_enclose->setToolTip(QStringLiteral("Dieses Zeichen wird vor und nach jedem Zelleninhalt eingefügt"));
    m_enclose->setMaximumWidth(80);
    // Editable, so a separator outside the offered choices can be typed; separatorFromText() turns
    // the text into the one used.
    m_separator->setEditable(true);
    m_separator->addItems(CsvWriter::separatorChoices());
    m_separator->setToolTip(QStringLiteral("Trennzeichen zwischn den Zelleninhalten"));
    m_heading->setChecked(true);
    m_heading->setToolTip(QStringLiteral("Mit Ausgabe der Überschriftszeile (Kopfzeile)"));
    m_fileName->setToolTip(QStringLiteral("Ausgabedateiname"));
    auto* browse = new QToolButton(this);
    browse->setText(QStringLiteral("..."));
    m_example->setReadOnly(true);
    m_example->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_example->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Eight spaces wide, measured in the fixed font, which therefore has to be set first. This
    // keeps samples with a tab as separator readable.
    m_example->setTabStopDistance(8 * m_example->fontMetrics().horizontalAdvance(QLatin1Char(' ')));

    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_fileName, 1);
    fileRow->addWidget(browse);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Einschlußzeichen der Zelleninhalte"), m_enclose);
    form->addRow(QStringLiteral("Trennzeichen zwischen den Zelleninhalten"), m_separator);
    form->addRow(QString(), m_heading);
    form->addRow(QStringLiteral("Dateiname"), fileRow);
    form->addRow(QStringLiteral("Beispiel"), m_example);

    auto* buttons = new QDialogButtonBox(this);
    // The action role does not close the dialog, unlike the reject role of the cancel button.
    QPushButton* exportButton = buttons->addButton(QStringLiteral("Export"), QDialogButtonBox::ActionRole);
    exportButton->setDefault(true);
    exportButton->setToolTip(QStringLiteral("Alle Listeneinträge in eine CSV-Datei exportieren"));
    QPushButton* cancel = buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(exportButton, &QPushButton::clicked, this, &CDlgExportCsv::exportFile);
    connect(browse, &QToolButton::clicked, this, [this] {
        const QString path = Prompt::saveFileName(this, windowTitle(), m_fileName->text(),
                                                  QStringLiteral("CSV-Datei (*.csv);;Alle Dateien (*)"),
                                                  QStringLiteral("csv"), false);
        // An empty path keeps the name already in the field.
        if (!path.isEmpty())
            m_fileName->setText(path);
    });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form, 1);
    layout->addWidget(buttons);

    connect(m_enclose, &QLineEdit::textChanged, this, &CDlgExportCsv::updateExample);
    connect(m_separator, &QComboBox::currentTextChanged, this, &CDlgExportCsv::updateExample);
    connect(m_heading, &QCheckBox::toggled, this, &CDlgExportCsv::updateExample);
    // Set after the connections, so this change already fills the sample through textChanged.
    m_enclose->setText(QStringLiteral("\""));
    updateExample();
}

CsvWriter::Options CDlgExportCsv::options() const
{
    return {CsvWriter::enclosingFromText(m_enclose->text()), CsvWriter::separatorFromText(m_separator->currentText()),
            m_heading->isChecked()};
}

// Limits the sample to five rows, which keeps it quick enough to rebuild on each keystroke even
// for a long list. Line ends become plain LF for the text widget; the file does not pass through
// this step.
void CDlgExportCsv::updateExample()
{
    m_example->setPlainText(CsvWriter::text(m_rows, m_columnOrder, options(), 5).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

QString CDlgExportCsv::exampleText() const { return m_example->toPlainText(); }

// Returns true only when the file was written. The button ignores the result, which is there for
// callers in code.
bool CDlgExportCsv::exportFile()
{
    // Blanks around the name are dropped, so a field with nothing but spaces counts as empty and
    // stops here before any writing.
    const QString path = m_fileName->text().trimmed();
    if (path.isEmpty()) {
        Prompt::inform(this, QMessageBox::Information, QStringLiteral("Dateiname ist leer"), windowTitle());
        return false;
    }
    QString error;
    // Uses all of m_rows, unlike the sample, with the options as they stand at this moment.
    if (!CsvWriter::writeFile(path, m_rows, m_columnOrder, options(), &error)) {
        Prompt::inform(this, QMessageBox::Warning, error, windowTitle());
        return false;
    }
    Prompt::inform(this, QMessageBox::Information, QStringLiteral("Fertig"), windowTitle());
    return true;
}

} // namespace zelkora
