/*
 * Edits a list of programs in a dialog. The text of each row in m_list is the program's path,
 * while m_programs holds its other fields at the same index, so adding, deleting and moving must
 * change both alike. The four line edits belong to row m_current: takeFields() stores them before
 * another row is shown, and showFields() loads the new one. The array passed in stays unchanged;
 * the caller gets the result from programs().
 */
#include "CDlgProgrammverwaltung.h"

#include "widgets/Prompt.h"

#include <QFileDialog>
#include <QMouseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace zelkora {

CDlgProgrammverwaltung::CDlgProgrammverwaltung(const CProgrammArray& programs, QWidget* parent)
    : QDialog(parent), m_list(new QListWidget(this)), m_menuText(new QLineEdit(this)),
      m_parameters(new QLineEdit(this)), m_folder(new QLineEdit(this)), m_tooltip(new QLineEdit(this))
{
    setObjectName(QStringLiteral("dialogProgramme"));
    setWindowTitle(QStringLiteral("Programmverwaltung"));
    setSizeGripEnabled(true);
    auto* explanation = new QLabel(QStringLiteral("Ein neues Programm kann mit dem Pushbutton \"Neu(Einfg)\" (der linke "
                                                  "Pushbutton in der oberen Reihe) oder durch Doppelklick in die Liste "
                                                  "angelegt werden. Am Ende jeder Zeile ist ein Browsebutton.\n"),
                                   this);
    explanation->setWordWrap(true);
    m_menuText->setObjectName(QStringLiteral("Menütext"));
    m_parameters->setObjectName(QStringLiteral("Parameter"));
    m_folder->setObjectName(QStringLiteral("Arbeitsverzeichnis"));
    m_tooltip->setObjectName(QStringLiteral("Tooltip"));
    m_menuText->setToolTip(QStringLiteral("Dieser Text wird im Menüeintrag angezeigt"));
    m_parameters->setToolTip(QStringLiteral("Parameter, die an das Programm übergeben werden sollen"));
    m_folder->setToolTip(QStringLiteral("Mit diesem Arbeitsverzeichnis wird das Programm aufgerufen"));
    m_tooltip->setToolTip(QStringLiteral("Wird angezeigt, wenn die Maus über dem Menüeintrag steht. Wenn leer, so wird "
                                         "der Dateiname verwendet."));

    // The rows are filled in before itemChanged is connected below, because setFlags() emits it as
    // well.
    for (const CProgramm& p : programs) {
        auto* item = new QListWidgetItem(p.programPath, m_list);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        m_programs.append(p);
    }
    const auto tool = [this](const char* icon, const QString& tip, auto slot) {
        auto* b = new QToolButton(this);
        b->setIcon(QIcon::fromTheme(QString::fromLatin1(icon)));
        b->setToolTip(tip);
        connect(b, &QToolButton::clicked, this, slot);
        return b;
    };
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new QLabel(QStringLiteral("Programme"), this), 1);
    buttons->addWidget(tool("list-add", QStringLiteral("Neu (Einfg)"), &CDlgProgrammverwaltung::newRow));
    buttons->addWidget(tool("list-remove", QStringLiteral("Löschen (Entf)"), &CDlgProgrammverwaltung::deleteRow));
    buttons->addWidget(tool("go-up", QStringLiteral("Nach oben (Alt+Pfeil auf)"), [this] { moveRow(-1); }));
    buttons->addWidget(tool("go-down", QStringLiteral("Nach unten (Alt+Pfeil ab)"), [this] { moveRow(1); }));
    buttons->addWidget(tool("document-open", QStringLiteral("Programmdatei auswählen ..."), &CDlgProgrammverwaltung::browse));
    // Qt::WidgetShortcut limits the keys to the time when the list itself has the focus. Entf in a
    // line edit or in a row being edited therefore still deletes a character and not the program.
    new QShortcut(QKeySequence(Qt::Key_Insert), m_list, [this] { newRow(); }, Qt::WidgetShortcut);
    new QShortcut(QKeySequence(Qt::Key_Delete), m_list, [this] { deleteRow(); }, Qt::WidgetShortcut);
    new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Up), m_list, [this] { moveRow(-1); }, Qt::WidgetShortcut);
    new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Down), m_list, [this] { moveRow(1); }, Qt::WidgetShortcut);
    // A double click below the rows makes a new one (on a row it edits that row).
    m_list->viewport()->installEventFilter(this);
    // m_current still names the old row when the signal arrives. Going from row 0 to row 2 stores
    // the fields in 0 first and then shows 2; with the order changed, the texts would land in the
    // wrong program.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        takeFields(m_current);
        m_current = row;
        showFields(row);
    });
    // A row that gets its path while its stored menu text is empty takes the menu text from the
    // path; one that has a text keeps it.
    connect(m_list, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        const int row = m_list->row(item);
        if (row >= 0 && row < m_programs.size() && m_programs[row].menuText.isEmpty() && !item->text().isEmpty()) {
            m_programs[row].menuText = CProgramm::fileNameOf(item->text());
            // The line edit has to be set too, or the next takeFields() would write its old text
            // over the new one.
            if (row == m_current)
                m_menuText->setText(m_programs[row].menuText);
        }
    });

    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(m_folder, 1);
    auto* folderBrowse = new QToolButton(this);
    folderBrowse->setText(QStringLiteral("..."));
    folderBrowse->setToolTip(QStringLiteral("Arbeitsverzeichnis auswählen"));
    connect(folderBrowse, &QToolButton::clicked, this, [this] {
        QFileDialog chooser(this, QStringLiteral("Arbeitsverzeichnis"), m_folder->text());
        chooser.setFileMode(QFileDialog::Directory);
        if (Prompt::exec(chooser) == QDialog::Accepted && !chooser.selectedFiles().isEmpty())
            m_folder->setText(chooser.selectedFiles().front());
    });
    folderRow->addWidget(folderBrowse);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Menütext"), m_menuText);
    form->addRow(QStringLiteral("Parameter"), m_parameters);
    form->addRow(QStringLiteral("Arbeitsverzeichnis"), folderRow);
    form->addRow(QStringLiteral("Tooltip"), m_tooltip);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setToolTip(QStringLiteral("Die Einträge werden übernommen"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    connect(ok, &QPushButton::clicked, this, &CDlgProgrammverwaltung::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* end = new QHBoxLayout;
    end->addStretch(1);
    end->addWidget(ok);
    end->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addLayout(buttons);
    layout->addWidget(m_list, 1);
    layout->addLayout(form);
    layout->addLayout(end);
    resize(560, 460);
    // Selecting the first row fills the line edits through currentRowChanged. An empty list sends
    // no such signal, so they are emptied and disabled directly.
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
    else
        showFields(-1);
}

bool CDlgProgrammverwaltung::eventFilter(QObject* watched, QEvent* event)
{
    // Mouse events of a list go to its viewport, and itemAt() expects viewport coordinates, so the
    // position can be passed on as it is.
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonDblClick
        && !m_list->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        newRow();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The name is read as UTF-8 because "Menütext" is one of the object names; an unknown name gives
// null.
QLineEdit* CDlgProgrammverwaltung::field(const char* name) const
{
    return findChild<QLineEdit*>(QString::fromUtf8(name));
}

// A row of -1, as with an empty list, is ignored. The path is not among these fields, because the
// list item keeps it.
void CDlgProgrammverwaltung::takeFields(int row)
{
    if (row < 0 || row >= m_programs.size())
        return;
    CProgramm& p = m_programs[row];
    p.menuText = m_menuText->text();
    p.parameters = m_parameters->text();
    p.workingFolder = m_folder->text();
    p.tooltip = m_tooltip->text();
}

// A row out of range empties the line edits and disables them, so nothing can be typed that
// belongs to no program.
void CDlgProgrammverwaltung::showFields(int row)
{
    const bool any = row >= 0 && row < m_programs.size();
    const CProgramm p = any ? m_programs[row] : CProgramm();
    m_menuText->setText(p.menuText);
    m_parameters->setText(p.parameters);
    m_folder->setText(p.workingFolder);
    m_tooltip->setText(p.tooltip);
    for (QLineEdit* e : {m_menuText, m_parameters, m_folder, m_tooltip})
        e->setEnabled(any);
}

void CDlgProgrammverwaltung::newRow()
{
    if (m_list->count() >= CProgrammArray::kMax) {
        Prompt::warn(this, QStringLiteral("Die maximale Anzahl an Programmen ist erreicht."));
        return;
    }
    // The program must be there before its row becomes current. With three rows the new one has
    // index 3, and showFields(3) would find no program and disable the fields if m_programs still
    // held three.
    m_programs.append(CProgramm());
    auto* item = new QListWidgetItem(QString(), m_list);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    m_list->setCurrentItem(item);
    m_list->editItem(item);
}

void CDlgProgrammverwaltung::deleteRow()
{
    const int row = m_list->currentRow();
    if (row < 0)
        return;
    {
        // With signals on, removing the row would change the current row and store the line edits
        // under the old index. Deleting the second of three programs would then write its fields
        // over the third, which has just moved up.
        const QSignalBlocker quiet(m_list); // the row's fields go with it
        m_programs.removeAt(row);
        delete m_list->takeItem(row);
    }
    // Read again after the removal; it is -1 when the last row is gone, and showFields() then
    // disables the fields.
    m_current = m_list->currentRow();
    showFields(m_current);
}

// by is -1 for up and 1 for down; at either end of the list nothing happens.
void CDlgProgrammverwaltung::moveRow(int by)
{
    const int row = m_list->currentRow();
    const int to = row + by;
    if (row < 0 || to < 0 || to >= m_list->count())
        return;
    // Typed text is stored under the old index first, so that it moves along with its program.
    takeFields(row);
    {
        // Taking the item out changes the current row for a moment, and the handler would then
        // store the fields in a neighbour. Item and program go to the same index, so row 2 moved
        // up is row 1 in both lists.
        const QSignalBlocker quiet(m_list);
        QListWidgetItem* item = m_list->takeItem(row);
        m_programs.move(row, to);
        m_list->insertItem(to, item);
        m_list->setCurrentRow(to);
    }
    m_current = to;
    showFields(to);
}

// Without a current row a new one is made for the chosen file. newRow() may refuse because the
// list is full, so the item is checked for null afterwards.
void CDlgProgrammverwaltung::browse()
{
    if (m_list->currentRow() < 0)
        newRow();
    QListWidgetItem* item = m_list->currentItem();
    if (!item)
        return;
    QFileDialog chooser(this, QStringLiteral("Programm"), item->text());
    chooser.setFileMode(QFileDialog::ExistingFile);
    chooser.setNameFilters({QStringLiteral("Programme (*)")});
    if (Prompt::exec(chooser) != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return;
    // Setting the text emits itemChanged, which also fills in an empty menu text.
    item->setText(chooser.selectedFiles().front());
}

void CDlgProgrammverwaltung::accept()
{
    // The fields of the current row are otherwise stored only when the row changes or moves, so
    // the last typing would be lost without this.
    takeFields(m_current);
    QDialog::accept();
}

// Joins path and fields by index. Blank rows are skipped in the result but still counted by i:
// with the middle one of three rows blank, the result has two programs and the second takes its
// fields from m_programs[2].
CProgrammArray CDlgProgrammverwaltung::programs() const
{
    CProgrammArray result;
    for (int i = 0; i < m_list->count(); ++i) {
        // A row without a file would end the stored list for every program after it.
        const QString path = m_list->item(i)->text().trimmed();
        if (path.isEmpty())
            continue;
        CProgramm p = m_programs[i];
        p.programPath = path;
        p.commandId = 0;
        result.add(std::move(p));
    }
    return result;
}

} // namespace zelkora
