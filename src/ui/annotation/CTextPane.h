#pragma once

#include "CBasisDlgText.h"
#include "model/BroadcastReceiver.h"
#include "widgets/PaneContext.h"

#include <QWidget>

class QTabWidget;

namespace zelkora {

class CDlgText;
class CDlgText1;
class CDlgText2;

// The pane "Text": the texts, scenes and origin of the one selected entry, on three pages.
class CTextPane : public QWidget, public BroadcastReceiver
{
    Q_OBJECT
public:
    explicit CTextPane(const CBasisDlgText::Context& context, QWidget* parent = nullptr);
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
    QList<CBasisDlgText*> pages() const;

    CBasisDlgText::Context m_context;
    QTabWidget* m_tabs;
    CDlgText* m_general;
    CDlgText1* m_scenes;
    CDlgText2* m_options;
    CListData* m_pendingEntry = nullptr;
    bool m_visible = true;
};

} // namespace zelkora
