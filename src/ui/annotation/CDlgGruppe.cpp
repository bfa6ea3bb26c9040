/*
 * Collects one set of texts and an origin for many entries without touching the entries. The
 * constructor loads what the rows have in common into m_common and hands it to both pages, which
 * show it and track what the user changes. change() gathers the results of the pages and mode()
 * tells how they are to be applied; the caller reads both after OK. showValues() links the general
 * page with a list of the values found in the rows.
 */
#include "CDlgGruppe.h"

#include "CDlgGruppe1.h"
#include "CDlgGruppe2.h"
#include "CDlgGruppeHelper.h"
#include "app/StringTable.h"
#include "widgets/Prompt.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zelkora {

CDlgGruppe::CDlgGruppe(const std::vector<CListData*>& entries, QWidget* parent)
    : QDialog(parent), m_common(GroupTexts::load(entries)), m_tabs(new QTabWidget(this)),
      m_general(new CDlgGruppe1(m_tabs)), m_options(new CDlgGruppe2(m_tabs)),
      m_replace(new QRadioButton(QStringLiteral("Ersetzen (Der neu eingegebeneText ersetzt den vorhandenenText)"), this)),
      m_append(new QRadioButton(QStringLiteral("Hinzufügen (Der neu eingegebene Text wird zum bereits vorhandenem Text "
                                               "hinzugefügt; getrennt durch Leerzeichen oder neue Zeile)"),
                                this))
{
    setObjectName(QStringLiteral("dialog414"));
    setWindowTitle(QStringLiteral("Gruppentexte für alle %1 markierten Zeilen").arg(entries.size()));
    setSizeGripEnabled(true);

    auto* title = new QLabel(QStringLiteral("Texte, die nicht in allen markierten Zeilen gleich sind haben einen "
                                            "hellroten Hintergrund.\nTexte, die in allen markierten Zeilen gleich "
                                            "sind haben einen weißen Hintergrund."),
                             this);
    title->setWordWrap(true);
    auto* picture = new QLabel(this);
    picture->setPixmap(QIcon::fromTheme(QStringLiteral("format-list-unordered")).pixmap(48, 48));

    // A third tab that holds only labels; neither load() nor change() deals with it.
    auto* reserved = new QWidget(m_tabs);
    reserved->setObjectName(QStringLiteral("dialog451"));
    auto* reservedColumn = new QVBoxLayout(reserved);
    reservedColumn->addWidget(new QLabel(QStringLiteral("Diese Seite ist für später reserviert !!"), reserved));
    reservedColumn->addWidget(new QLabel(StringTable::text(428), reserved));
    reservedColumn->addStretch(1);
    m_tabs->addTab(m_general, StringTable::text(402));
    m_tabs->addTab(m_options, StringTable::text(403));
    m_tabs->addTab(reserved, StringTable::text(428));

    // Both radios end up inside modeBox, and radios with the same parent exclude each other. One
    // is checked from the start, so mode() only needs to look at m_append.
    m_replace->setChecked(true);
    m_append->setToolTip(m_append->text());
    auto* modeBox = new QGroupBox(QStringLiteral("Ersetzen / Hinzufügen"), this);
    auto* modeColumn = new QVBoxLayout(modeBox);
    modeColumn->addWidget(m_replace);
    modeColumn->addWidget(m_append);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    auto* show = new QPushButton(QStringLiteral("Anzeigen ..."), this);
    show->setToolTip(QStringLiteral("Alle Werte des zuletzt gewählten Feldes in den markierten Zeilen anzeigen"));
    // Clicking the button must not take the focus the field had: it names the field.
    show->setFocusPolicy(Qt::NoFocus);
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(show, &QPushButton::clicked, this, &CDlgGruppe::showValues);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* head = new QHBoxLayout;
    head->addWidget(title, 1);
    head->addWidget(picture);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(show);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(modeBox);
    layout->addLayout(buttons);
    resize(640, 520);

    // Loading comes before the dialog is shown, so the pages start with the shared values and with
    // nothing counted as changed.
    m_general->load(m_common);
    m_options->load(m_common);
    // Gives the description the focus first, so "Anzeigen ..." has a field to work with as soon as
    // the dialog has the keyboard.
    m_general->field(GroupTexts::Description)->setFocus();
}

// A field the user left alone stays without a value, which is not the same as an empty text: a
// field the user has emptied arrives here as an empty string and counts as a change.
GroupTexts::Change CDlgGruppe::change() const
{
    GroupTexts::Change c;
    c.texts = m_general->changes();
    c.origin = m_options->change();
    return c;
}

GroupTexts::Mode CDlgGruppe::mode() const
{
    return m_append->isChecked() ? GroupTexts::Mode::Append : GroupTexts::Mode::Replace;
}

void CDlgGruppe::showValues()
{
    // Indexed by the field number, so the order has to match GroupTexts::Field, and a new field
    // needs a name here. Field 1, for example, gives "Datum" and the values in
    // m_common.distinct[1].
    static const char* const names[] = {"Beschreibung", "Datum", "Personen", "Orte"};
    // It is -1 while no text field has had the focus. The helper then gets an empty name and no
    // values, and the field < 0 test below keeps -1 from being used as a field.
    const int field = m_general->lastFocused();
    const QString name = field < 0 ? QString() : QString::fromUtf8(names[field]);
    CDlgGruppeHelper helper(name, field < 0 ? QStringList() : m_common.distinct[size_t(field)], this);
    if (Prompt::exec(helper) != QDialog::Accepted || field < 0)
        return;
    // Counts as typed by the user, so change() reports the field even if the chosen value equals
    // the text it held before.
    m_general->setFieldText(GroupTexts::Field(field), helper.chosen());
    // The button can be clicked from any tab; the general page is brought to the front before its
    // field gets the focus, so the user sees what was filled in.
    m_tabs->setCurrentWidget(m_general);
    m_general->field(GroupTexts::Field(field))->setFocus();
}

} // namespace zelkora
