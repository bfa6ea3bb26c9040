#pragma once

#include <memory>

#include "geodata/MapPage.h"
#include "model/BroadcastReceiver.h"

#include <QDialog>
#include <QPointer>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QSlider;
class QTimer;
class QToolButton;
class QWebEngineView;

class QTemporaryDir;

namespace zelkora {

class Broadcaster;
class CListData;
class SettingsStore;

// "Geodaten": the GPS track of the entry the list reports, on a map, while the window is open.
// Map type, line width, opacity, colour and the map's own controls rebuild the page at once.
class CDlgShowGeodaten : public QDialog, public BroadcastReceiver
{
    Q_OBJECT
public:
    CDlgShowGeodaten(Broadcaster& broadcaster, const SettingsStore& settings, QWidget* parent = nullptr);
    ~CDlgShowGeodaten() override;

    // What the browser needs before the application object exists: shared GL contexts, and
    // no sandbox when running as root (Chromium refuses to start with one then).
    static void prepareProcess();

    void showEntry(CListData* entry);
    int onBroadcast(Msg msg, BroadcastRecord& record) override;

    const MapPage::Style& style() const { return m_style; }
    // The page last given to the browser.
    const QString& page() const { return m_page; }
    QWebEngineView* view() const { return m_view; }
    QButtonGroup* mapTypes() const { return m_mapTypes; }
    QLineEdit* widthEdit() const { return m_width; }
    QSlider* opacitySlider() const { return m_opacity; }
    QCheckBox* withoutControlsBox() const { return m_withoutControls; }
    // The line colour as RRGGBB, from the colour button's menu.
    void setColour(const QColor& colour);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    // The size the page is built for: the view's, less its frame.
    QSize pageSize() const;

    Broadcaster& m_broadcaster;
    MapPage::Sources m_sources;
    MapPage::Style m_style;
    CListData* m_entry = nullptr;
    QString m_page;
    QButtonGroup* m_mapTypes;
    QLineEdit* m_width;
    QSlider* m_opacity;
    QToolButton* m_colour;
    QCheckBox* m_withoutControls;
    QWebEngineView* m_view;
    QTimer* m_resized;
    bool m_stale = true; // the page is to be built when the window shows
    std::unique_ptr<QTemporaryDir> m_pageFolder; // for pages too long for setHtml
};

} // namespace zelkora
