#pragma once

#include "CBasisDlgText.h"
#include "model/BroadcastReceiver.h"
#include "widgets/PaneContext.h"

#include <QWidget>

#include <memory>
#include <vector>

class QTabWidget;

namespace zelkora {

class ChangeRecorder;
class CDlgText;
class CDlgText1;
class CDlgText2;

// The pane "Text": the texts, scenes and origin of the one selected entry, on three pages.
class CTextPane : public QWidget, public BroadcastReceiver
{
    Q_OBJECT
public:
    explicit CTextPane(const CBasisDlgText::Context& context, QWidget* parent = nullptr);
    ~CTextPane() override;
    // The pane's factory for the main window's pane table.
    static PaneContent create(const PaneContext& context, QDockWidget* dock);

    int onBroadcast(Msg msg, BroadcastRecord& record) override;
    // Notes typing on every page (the pages also do so as it happens).
    void checkModified();
    // Called when the pane becomes visible or hidden.
    void setPaneVisible(bool visible);

    CDlgText* generalPage() const { return m_general; }
    CDlgText1* scenePage() const { return m_scenes; }
    CDlgText2* optionsPage() const { return m_options; }
    QTabWidget* tabs() const { return m_tabs; }
    CListData* pendingEntry() const { return m_pendingEntry; }

private:
    void switchPages();
    // The fields of the shown entry as they were when it was shown; made steps of.
    void beginEdits(CListData* entry);
    void commitEdits();
    QList<CBasisDlgText*> pages() const;

    CBasisDlgText::Context m_context;
    QTabWidget* m_tabs;
    CDlgText* m_general;
    CDlgText1* m_scenes;
    CDlgText2* m_options;
    CListData* m_pendingEntry = nullptr;
    std::vector<std::unique_ptr<ChangeRecorder>> m_edits;
    bool m_visible = true;
};

} // namespace zelkora
