#pragma once

#include <QWidget>
#include <functional>

namespace zelkora {

class Broadcaster;
class CListData;
class CZelkoraDoc;
class UndoHistory;

// A page of the text pane: it shows one entry (currentEntry) or nothing, and writes its fields
// back into that entry when asked.
class CBasisDlgText : public QWidget
{
    Q_OBJECT
public:
    struct Context
    {
        CZelkoraDoc* doc = nullptr;
        Broadcaster* frame = nullptr;
        // The entry's row is to be redrawn (its date changed).
        std::function<void(CListData*)> entryChanged;
        UndoHistory* history = nullptr;
    };

    explicit CBasisDlgText(const Context& context, QWidget* parent = nullptr);

    CListData* currentEntry() const { return m_currentEntry; }
    void setCurrentEntry(CListData* entry) { m_currentEntry = entry; }

    // Writes the page's fields into entry (null: nothing); false when a field could not be taken.
    virtual bool dlgToListe(CListData* entry) { Q_UNUSED(entry); return true; }
    // Shows entry, or empties and disables the page for null.
    virtual void listeToDlg(CListData* entry) { Q_UNUSED(entry); }
    // Notes typing in the page's fields as modifying the project; the page calls it as it happens.
    virtual void checkModified() {}

protected:
    void setControlsEnabled(bool enabled);
    void markModified();

    Context m_context;
    QList<QWidget*> m_controls;

private:
    CListData* m_currentEntry = nullptr;
};

} // namespace zelkora
