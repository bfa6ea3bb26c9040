#include "CDlgShowGeodaten.h"

#include "widgets/Prompt.h"

#include "geodata/GpxWriter.h"
#include "model/Broadcaster.h"
#include "model/CListData.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <unistd.h>

namespace zelkora {

namespace {

QIcon swatch(const QColor& colour)
{
    QPixmap p(16, 16);
    p.fill(colour);
    return QIcon(p);
}

} // namespace

CDlgShowGeodaten::CDlgShowGeodaten(Broadcaster& broadcaster, const SettingsStore& settings, QWidget* parent)
    : QDialog(parent), m_broadcaster(broadcaster), m_sources(MapPage::readSources(settings)),
      m_mapTypes(new QButtonGroup(this)), m_width(new QLineEdit(QStringLiteral("3"), this)),
      m_opacity(new QSlider(Qt::Horizontal, this)), m_colour(new QToolButton(this)),
      m_withoutControls(new QCheckBox(QStringLiteral("Ohne Steuerelemente"), this)), m_view(new QWebEngineView(this)),
      m_resized(new QTimer(this))
{
    setObjectName(QStringLiteral("dialogGeodaten"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Geodaten"));
    setSizeGripEnabled(true);

    auto* types = new QGroupBox(QStringLiteral("Kartentyp"), this);
    auto* typeRow = new QHBoxLayout(types);
    const std::pair<const char*, const char*> kinds[] = {
        {"Straßenkarte", "ROADMAP"}, {"Satellit", "SATELLITE"}, {"Hybrid", "HYBRID"}, {"Gelände", "TERRAIN"}};
    for (int i = 0; i < 4; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(kinds[i].first), types);
        r->setProperty("mapType", QString::fromLatin1(kinds[i].second));
        m_mapTypes->addButton(r, i);
        typeRow->addWidget(r);
    }
    m_mapTypes->button(0)->setChecked(true);
    connect(m_mapTypes, &QButtonGroup::idClicked, this, [this](int id) {
        m_style.mapType = m_mapTypes->button(id)->property("mapType").toString();
        rebuild();
    });

    m_width->setMaximumWidth(50);
    connect(m_width, &QLineEdit::editingFinished, this, [this] {
        m_style.lineWidth = MapPage::widthFromText(m_width->text());
        rebuild();
    });
    m_opacity->setRange(0, 10);
    m_opacity->setValue(8);
    m_opacity->setPageStep(1);
    connect(m_opacity, &QSlider::valueChanged, this, [this](int v) {
        m_style.opacity = v / 10.0;
        rebuild();
    });

    // The colour: automatic (blue), the named colours of the GPX files, or any other.
    auto* colours = new QMenu(m_colour);
    colours->addAction(swatch(Qt::blue), QStringLiteral("Automatisch"), this, [this] { setColour(Qt::blue); });
    colours->addSeparator();
    for (const GpxWriter::Colour& c : GpxWriter::colours()) {
        if (QLatin1String(c.english) != QLatin1String("Transparent"))
            colours->addAction(swatch(c.swatch), QString::fromUtf8(c.german), this, [this, c] { setColour(c.swatch); });
    }
    colours->addSeparator();
    colours->addAction(QStringLiteral("Andere ..."), this, [this] {
        QColorDialog dialog(QColor(QLatin1Char('#') + m_style.colour), this);
        if (Prompt::exec(dialog) == QDialog::Accepted && dialog.currentColor().isValid())
            setColour(dialog.currentColor());
    });
    m_colour->setMenu(colours);
    m_colour->setPopupMode(QToolButton::InstantPopup);
    m_colour->setIcon(swatch(Qt::blue));
    m_colour->setText(QStringLiteral("Automatisch"));
    m_colour->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(m_withoutControls, &QCheckBox::toggled, this, [this](bool on) {
        m_style.withoutControls = on;
        rebuild();
    });
    auto* close = new QPushButton(QStringLiteral("Fenster schließen"), this);
    // Return in "Linienbreite" applies the width; it must not press this button.
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    m_opacity->setMinimumWidth(110);
    auto* line = new QHBoxLayout;
    line->addWidget(new QLabel(QStringLiteral("Linienbreite (Pixel)"), this));
    line->addWidget(m_width);
    line->addSpacing(12);
    line->addWidget(new QLabel(QStringLiteral("Linientransparenz"), this));
    line->addWidget(m_opacity);
    line->addSpacing(12);
    line->addWidget(new QLabel(QStringLiteral("Linienfarbe"), this));
    line->addWidget(m_colour);
    line->addStretch(1);
    auto* rest = new QHBoxLayout;
    rest->addWidget(m_withoutControls);
    rest->addStretch(1);
    rest->addWidget(close);
    auto* right = new QVBoxLayout;
    right->addLayout(line);
    right->addLayout(rest);
    auto* controls = new QHBoxLayout;
    controls->addWidget(types);
    controls->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addLayout(controls);
    layout->addWidget(m_view, 1);
    // The page fits the track while the view may still have no size: once it has loaded, the
    // map learns its size and fits the track again.
    connect(m_view, &QWebEngineView::loadFinished, this, [this](bool ok) {
        if (ok)
            m_view->page()->runJavaScript(QStringLiteral(
                "if (window.map && window.map.invalidateSize && window.flightPath) { map.invalidateSize();"
                " if (flightPath.getLatLngs().length > 1) map.fitBounds(flightPath.getBounds()); }"));
    });

    // The page comes from memory and names Leaflet's files on this machine; the tiles come from
    // the network.
    QWebEngineSettings* web = m_view->settings();
    web->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, true);
    web->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);

    // Rebuilding the map for every pixel of a drag would reload it dozens of times.
    m_resized->setSingleShot(true);
    m_resized->setInterval(150);
    connect(m_resized, &QTimer::timeout, this, &CDlgShowGeodaten::rebuild);
    resize(1000, 700);
    m_broadcaster.addReceiver(this);
}

void CDlgShowGeodaten::prepareProcess()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

CDlgShowGeodaten::~CDlgShowGeodaten() { m_broadcaster.removeReceiver(this); }

void CDlgShowGeodaten::setColour(const QColor& colour)
{
    m_style.colour = QString::asprintf("%02X%02X%02X", colour.red(), colour.green(), colour.blue());
    m_colour->setIcon(swatch(colour));
    m_colour->setText(colour == QColor(Qt::blue) ? QStringLiteral("Automatisch") : QLatin1Char('#') + m_style.colour);
    rebuild();
}

void CDlgShowGeodaten::showEntry(CListData* entry)
{
    m_entry = entry;
    setWindowTitle(entry ? QStringLiteral("Geodaten   (%1)").arg(QDir::toNativeSeparators(entry->fullPath()))
                         : QStringLiteral("Geodaten"));
    rebuild();
}

QSize CDlgShowGeodaten::pageSize() const
{
    return QSize(std::max(100, m_view->width() - 4), std::max(100, m_view->height() - 4));
}

void CDlgShowGeodaten::rebuild()
{
    // Built once the window shows, at its real size: a page built before would be built again
    // at once, and a script run in between would find no map.
    if (!isVisible()) {
        m_stale = true;
        return;
    }
    m_stale = false;
    m_resized->stop();
    m_style.size = pageSize();
    m_page = MapPage::page(m_entry ? &m_entry->geoData : nullptr, m_style, m_sources);
    // Every page is loaded from a file of this window's own private folder: setHtml turns the
    // page into a percent-encoded data address and refuses it beyond 2 MiB, which a page of
    // 1.35 MB (some 54,000 points) already reaches.
    const QByteArray bytes = m_page.toUtf8();
    if (!m_pageFolder)
        m_pageFolder = std::make_unique<QTemporaryDir>();
    const QString file = m_pageFolder->filePath(QStringLiteral("karte.html"));
    QSaveFile out(file);
    if (m_pageFolder->isValid() && out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit())
        m_view->load(QUrl::fromLocalFile(file));
    else
        m_view->setHtml(MapPage::noGeodataPage());
}

int CDlgShowGeodaten::onBroadcast(Msg msg, BroadcastRecord& record)
{
    if (msg == Msg::ZELKORA_LISTE_TO_DLG)
        showEntry(record.entry);
    else if (msg == Msg::ZELKORA_RESET_DLG)
        showEntry(nullptr); // "Neu" or "Öffnen": the entry shown is gone
    else if (msg == Msg::ZELKORA_CHANGE_VISUAL_STYLE)
        showEntry(m_entry);
    return 0;
}

void CDlgShowGeodaten::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (isVisible() && pageSize() != m_style.size)
        m_resized->start();
}

void CDlgShowGeodaten::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_stale || pageSize() != m_style.size)
        rebuild();
}

} // namespace zelkora
