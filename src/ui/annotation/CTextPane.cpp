/*
 * Holds the three text pages of an entry and moves them together from one entry to the next. A
 * broadcast names the new entry in m_pendingEntry; switchPages then stores the old texts, commits
 * the history steps and shows the new entry. While the pane is hidden the entry is just
 * remembered. m_edits holds the recorders for the entry on show, from beginEdits until commitEdits
 * or a reset.
 */
#include "CTextPane.h"

#include "widgets/CatalogList.h"

#include "history/ChangeRecorder.h"

#include "CDlgText.h"
#include "CDlgText1.h"
#include "CDlgText2.h"
#include "model/CZelkoraDoc.h"

#include <QDockWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zelkora {

CTextPane::CTextPane(const CBasisDlgText::Context& context, QWidget* parent)
    : QWidget(parent), m_context(context), m_tabs(new QTabWidget(this)), m_general(new CDlgText(context, m_tabs)),
      m_scenes(new CDlgText1(context, m_tabs)), m_options(new CDlgText2(context, m_tabs))
{
    setObjectName(QStringLiteral("CTextPane"));
    m_tabs->addTab(m_general, QStringLiteral("Allgemein"));
    m_tabs->addTab(m_scenes, QStringLiteral("Szenen"));
    m_tabs->addTab(m_options, QStringLiteral("Optionen"));
    m_tabs->setCurrentIndex(0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs);
}

QList<CBasisDlgText*> CTextPane::pages() const { return {m_general, m_scenes, m_options}; }

// Defined here, where ChangeRecorder is a complete type, as the unique_ptrs in m_edits need for
// deletion.
CTextPane::~CTextPane() = default;

// Lets one recorder per field take the state before any typing. Recorders still open are dropped
// without a commit, so callers run commitEdits first. Without an entry or a history nothing is
// recorded.
void CTextPane::beginEdits(CListData* entry)
{
    m_edits.clear();
    if (!entry || !m_context.history)
        return;
    // One step per field of the entry that the user changed, made when the row is left (or
    // the texts are handed over), never one per key.
    static const std::pair<uint32_t, const char*> fields[] = {
        {EntryFields::Description, "Beschreibung ändern"}, {EntryFields::Persons, "Personen ändern"},
        {EntryFields::Places, "Orte ändern"},              {EntryFields::Date, "Datum ändern"},
        {EntryFields::Origin, "Herkunft ändern"},          {EntryFields::Scenes, "Szenen ändern"}};
    for (const auto& [field, name] : fields) {
        m_edits.push_back(std::make_unique<ChangeRecorder>(m_context.history, QString::fromUtf8(name), field, m_context.doc));
        m_edits.back()->before(entry);
    }
}

void CTextPane::commitEdits()
{
    for (auto& edit : m_edits)
        edit->commit();
    m_edits.clear();
}

// The order is essential: the pages still hold the old entry, so their texts go there and are
// committed before listeToDlg overwrites the fields.
void CTextPane::switchPages()
{
    for (CBasisDlgText* page : pages())
        page->dlgToListe(page->currentEntry());
    commitEdits();
    // Read before the page fills its fields, so that a project already modified keeps its mark and
    // only a mark set by showing is taken back.
    for (CBasisDlgText* page : pages()) {
        // Showing an entry never leaves the project marked modified.
        const bool wasModified = m_context.doc && m_context.doc->isModified();
        page->listeToDlg(m_pendingEntry);
        if (m_context.doc && !wasModified)
            m_context.doc->setModifiedFlag(false);
        page->setCurrentEntry(m_pendingEntry);
    }
    // Taken after the pages showed it: showing sorts its scenes, which is no edit.
    beginEdits(m_pendingEntry);
}

int CTextPane::onBroadcast(Msg msg, BroadcastRecord& record)
{
    switch (msg) {
    case Msg::ZELKORA_LISTE_TO_DLG:
        m_pendingEntry = record.entry;
        if (m_visible)
            switchPages();
        break;
    // Stores the texts but keeps the entry on show. The steps so far are committed and new
    // recorders started, so later typing becomes a step of its own.
    case Msg::ZELKORA_DLG_TO_LISTE:
        if (m_visible) {
            for (CBasisDlgText* page : pages())
                page->dlgToListe(page->currentEntry());
            CListData* shown = m_general->currentEntry();
            commitEdits();
            beginEdits(shown);
        }
        break;
    case Msg::ZELKORA_RESET_DLG:
        m_edits.clear(); // the entry may be gone; what was typed was handed over before
        for (CBasisDlgText* page : pages()) {
            // Cleared before the fields are emptied: CDlgText's change handlers stop when there is
            // no current entry, so nothing is written to the old one.
            page->setCurrentEntry(nullptr);
            const bool wasModified = m_context.doc && m_context.doc->isModified();
            page->listeToDlg(nullptr);
            if (m_context.doc && !wasModified)
                m_context.doc->setModifiedFlag(false);
        }
        m_pendingEntry = nullptr;
        break;
    case Msg::ZELKORA_CHANGE_VISUAL_STYLE:
        for (CBasisDlgText* page : pages())
            page->setPalette(palette());
        break;
    default:
        break;
    }
    return 0;
}

// Translates the pane context into the one the pages use. The list is captured as a plain pointer
// and must outlive the pane. Without a list entryChanged stays empty, which CDlgText checks before
// calling it.
PaneContent CTextPane::create(const PaneContext& context, QDockWidget* dock)
{
    CBasisDlgText::Context pageContext;
    pageContext.doc = context.doc;
    pageContext.frame = context.broadcaster;
    if (CatalogList* list = context.list)
        pageContext.entryChanged = [list](CListData* entry) { list->entryChanged(entry); };
    pageContext.history = context.history;
    auto* pane = new CTextPane(pageContext, dock);
    QObject::connect(dock, &QDockWidget::visibilityChanged, pane, &CTextPane::setPaneVisible);
    return {pane, pane};
}

void CTextPane::checkModified()
{
    for (CBasisDlgText* page : pages())
        page->checkModified();
}

void CTextPane::setPaneVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    // Catches up with the entry that was marked while the pane was hidden.
    if (visible)
        switchPages();
}

} // namespace zelkora
