/*
 * Lets the user edit how the file name is shown in the video window. The constructor builds the
 * widgets, gives the sliders their ranges and then fills everything from the settings through
 * setOptions(); options() is the way back from the widgets to a COptionenDateiname. The widgets
 * hold the whole state in between, so resetting to defaults or picking a colour leaves the
 * settings alone until accept() writes them. Colours are kept on their buttons as the stored
 * number.
 */
#include "CDlgOptionenDateiname.h"

#include "app/SettingsStore.h"
#include "widgets/Prompt.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace zelkora {

namespace {

// Dynamic property in which a colour button carries its value; setColor() writes it and color()
// reads it.
constexpr const char* kColorProperty = "storedColor";

// Each item shows its text and carries the code as item data, so the order of the choices can
// change without affecting stored codes.
QComboBox* choiceList(const COptionenDateiname::Choices& choices, QWidget* parent)
{
    auto* list = new QComboBox(parent);
    for (const auto& [text, code] : choices)
        list->addItem(QString::fromUtf8(text), code);
    return list;
}

// The item with the code, or the first one when none has it.
void selectCode(QComboBox* list, int code)
{
    const int index = list->findData(code);
    list->setCurrentIndex(index >= 0 ? index : 0);
}

// With no current item the first one counts, and an empty list gives 0, because an invalid
// QVariant converts to 0.
int selectedCode(const QComboBox* list)
{
    return (list->currentIndex() >= 0 ? list->currentData() : list->itemData(0)).toInt();
}

// A slider with its numbers drawn under the track at the given positions.
QWidget* labelledSlider(QSlider* slider, int low, int high, int step, std::initializer_list<int> labels, QWidget* parent)
{
    slider->setOrientation(Qt::Horizontal);
    // The range has to be in place before a value is set, as QSlider cuts values to its current
    // range.
    slider->setRange(low, high);
    slider->setTickInterval(step);
    slider->setPageStep(step);
    slider->setTickPosition(QSlider::TicksBelow);
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(slider);
    auto* numbers = new QWidget(box);
    // The labels are in no layout and so give the row no height; one text line is reserved by
    // hand.
    numbers->setMinimumHeight(box->fontMetrics().height());
    for (int value : labels) {
        auto* label = new QLabel(QString::number(value), numbers);
        label->setObjectName(QStringLiteral("tick%1").arg(value));
        // Gives the label its final width, which the centring below relies on.
        label->adjustSize();
        // Placed under its position whenever the row changes its size.
        label->setProperty("tickValue", value);
    }
    layout->addWidget(numbers);
    // Event filter that moves the labels when their row is shown or resized. It needs no signals
    // or slots, so it does without Q_OBJECT.
    struct Placer : QObject
    {
        QSlider* slider;
        int low, high;
        Placer(QObject* parent, QSlider* s, int l, int h) : QObject(parent), slider(s), low(l), high(h) {}
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
                auto* row = static_cast<QWidget*>(watched);
                // Leaves 6 pixels free at each end of the row, roughly where the slider handle has
                // its end positions. The lower bound of 1 covers a row narrower than that.
                const int span = std::max(1, row->width() - 12);
                for (QLabel* label : row->findChildren<QLabel*>()) {
                    const int value = label->property("tickValue").toInt();
                    // For -45 in the range -360 to 360 and a row 412 wide, span is 400 and x is 6
                    // + 400 * 315 / 720 = 181. Multiplying before dividing keeps the integer
                    // result exact enough.
                    const int x = 6 + span * (value - low) / std::max(1, high - low);
                    // Centres the label on x but keeps it inside the row: a 24 pixel wide label at
                    // x = 406 would start at 394 and is moved back to 388.
                    label->move(std::clamp(x - label->width() / 2, 0, std::max(0, row->width() - label->width())), 0);
                }
            }
            // The event is just observed; the row still handles it itself.
            return false;
        }
    };
    // The row is both parent and watched object, so the filter goes away together with it.
    numbers->installEventFilter(new Placer(numbers, slider, low, high));
    return box;
}

} // namespace

CDlgOptionenDateiname::CDlgOptionenDateiname(SettingsStore& settings, QWidget* parent)
    : QDialog(parent), m_settings(settings)
{
    setWindowTitle(QStringLiteral("Optionen für die Anzeige des Dateinamens im Videofenster"));
    // Override cursors are stacked, so this needs the matching restoreOverrideCursor() once the
    // widgets exist.
    QApplication::setOverrideCursor(Qt::WaitCursor); // the font list takes a moment
    m_timeout = new QLineEdit(this);
    // Limits typing to at most one hour in milliseconds. An empty field still counts as unfinished
    // input for a validator, which is why accept() checks the text again.
    m_timeout->setValidator(new QIntValidator(0, 3'600'000, m_timeout));
    m_position = choiceList(COptionenDateiname::positions(), this);
    m_font = new QFontComboBox(this);
    m_font->setFontFilters(QFontComboBox::ScalableFonts);
    m_bold = new QCheckBox(QStringLiteral("Fettschrift"), this);
    m_bold->setToolTip(QStringLiteral("Die Schrift wird in fett dargestellt."));
    m_size = choiceList(COptionenDateiname::relativeSizes(), this);
    m_outline = choiceList(COptionenDateiname::outlines(), this);
    m_fontColor = colorButton(QStringLiteral("Schriftfarbe"));
    m_backgroundColor = colorButton(QStringLiteral("Hintergrundfarbe"));
    m_outlineColor = colorButton(QStringLiteral("Konturfarbe"));
    m_shadowColor = colorButton(QStringLiteral("Schattenfarbe"));
    // The object name given here is the key by which slider() finds the widget.
    const auto makeSlider = [this](const char* name) {
        auto* s = new QSlider(this);
        s->setObjectName(QString::fromLatin1(name));
        return s;
    };
    m_fontOpacity = makeSlider("fontOpacity");
    m_backgroundOpacity = makeSlider("backgroundOpacity");
    m_outlineOpacity = makeSlider("outlineOpacity");
    m_shadowOpacity = makeSlider("shadowOpacity");
    m_shadowAngle = makeSlider("shadowAngle");
    m_shadowDistance = makeSlider("shadowDistance");
    QApplication::restoreOverrideCursor();

    auto* general = new QGroupBox(QStringLiteral("Allgemeine Optionen"), this);
    auto* generalForm = new QFormLayout(general);
    generalForm->addRow(QStringLiteral("Anzeigedauer in Millisekunden"), m_timeout);
    generalForm->addRow(QStringLiteral("Position im Videofenster"), m_position);

    auto* fontBox = new QGroupBox(QStringLiteral("Schrift Optionen"), this);
    auto* form = new QFormLayout(fontBox);
    form->addRow(QStringLiteral("Schrift"), m_font);
    form->addRow(QString(), m_bold);
    form->addRow(QStringLiteral("Relative Schriftgröße"), m_size);
    form->addRow(QStringLiteral("Schriftfarbe"), m_fontColor);
    // All four opacities share the range 0 to 255, with a tick every 64 and numbers at both ends.
    const auto opacity = [&](QSlider* s) { return labelledSlider(s, 0, 255, 64, {0, 255}, fontBox); };
    form->addRow(QStringLiteral("Schrift - Deckkraft\n(0=transparent)"), opacity(m_fontOpacity));
    form->addRow(QStringLiteral("Hintergrundfarbe"), m_backgroundColor);
    form->addRow(QStringLiteral("Hintergrund - Deckkraft\n(0=transparent)"), opacity(m_backgroundOpacity));
    form->addRow(QStringLiteral("Kontur Stärke"), m_outline);
    form->addRow(QStringLiteral("Konturfarbe"), m_outlineColor);
    form->addRow(QStringLiteral("Kontur - Deckkraft\n(0=transparent)"), opacity(m_outlineOpacity));
    form->addRow(QStringLiteral("Schattenfarbe"), m_shadowColor);
    form->addRow(QStringLiteral("Schatten - Deckkraft\n(0=transparent)"), opacity(m_shadowOpacity));
    // A step of 144 divides the 720 degrees into five parts: -360, -216, -72, 72, 216, 360. The
    // number at -45 therefore stands between two ticks.
    form->addRow(QStringLiteral("Schattenwinkel"), labelledSlider(m_shadowAngle, -360, 360, 144, {-360, -45, 360}, fontBox));
    form->addRow(QStringLiteral("Schattenabstand"), labelledSlider(m_shadowDistance, 0, 100, 20, {0, 20, 100}, fontBox));

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)
        ->setToolTip(QStringLiteral("Die Einträge werden übernommen"));
    // The reset role triggers neither accepted nor rejected, so the button gets its own connection
    // and the dialog stays open.
    m_defaults = buttons->addButton(QStringLiteral("Standardeinstellung"), QDialogButtonBox::ResetRole);
    m_defaults->setToolTip(QStringLiteral("Alle Optionen werden auf Standardwerte zurückgesetzt."));
    buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgOptionenDateiname::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgOptionenDateiname::reject);
    connect(m_defaults, &QPushButton::clicked, this, [this] { setOptions(COptionenDateiname()); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(general);
    layout->addWidget(fontBox);
    layout->addWidget(buttons);
    // Comes last because it needs all widgets and the slider ranges: with QSlider's default range
    // of 0 to 99 an opacity of 200 would end up as 99.
    setOptions(COptionenDateiname::read(settings));
}

QPushButton* CDlgOptionenDateiname::colorButton(const QString& tip)
{
    auto* button = new QPushButton(this);
    button->setToolTip(tip);
    button->setMinimumWidth(120);
    // The colour is read at the click, so the picker starts with what the button shows now, not
    // with what it had when it was made.
    connect(button, &QPushButton::clicked, this, [this, button, tip] {
        // 0x00BBGGRR in the settings; the picker works with QColor.
        const uint32_t stored = color(button);
        QColorDialog picker(QColor(int(stored & 0xFF), int((stored >> 8) & 0xFF), int((stored >> 16) & 0xFF)), this);
        picker.setWindowTitle(tip);
        if (Prompt::exec(picker) == QDialog::Accepted) {
            const QColor c = picker.selectedColor();
            // Red goes into the lowest byte: red 0x12, green 0x34 and blue 0x56 give 0x00563412. A
            // cancelled picker leaves the button as it was.
            setColor(button, uint32_t(c.red()) | uint32_t(c.green()) << 8 | uint32_t(c.blue()) << 16);
        }
    });
    return button;
}

// The one place that changes a button's colour, so the stored value, background and caption stay
// in step.
void CDlgOptionenDateiname::setColor(QPushButton* button, uint32_t stored)
{
    button->setProperty(kColorProperty, stored);
    const QColor c(int(stored & 0xFF), int((stored >> 8) & 0xFF), int((stored >> 16) & 0xFF));
    // Keeps the caption readable: black on light colours, white from a lightness of 128 downwards,
    // so medium grey (128, 128, 128) gets white.
    button->setStyleSheet(QStringLiteral("background-color: %1; color: %2;")
                              .arg(c.name(), c.lightness() > 128 ? QStringLiteral("black") : QStringLiteral("white")));
    // The caption is in the usual red, green, blue order: 0x00563412 reads #123456.
    button->setText(c.name().toUpper());
}

uint32_t CDlgOptionenDateiname::color(const QPushButton* button)
{
    return button->property(kColorProperty).toUInt();
}

// Fills the widgets from a set of options, both at the start and for the defaults. A code missing
// from its list selects the first item, and options() then returns that item's code instead of the
// unknown one.
void CDlgOptionenDateiname::setOptions(const COptionenDateiname& o)
{
    m_timeout->setText(QString::number(o.timeout));
    selectCode(m_position, o.position);
    m_font->setCurrentFont(QFont(o.font));
    // Just the value 1 counts as bold; options() writes back 1 or 0.
    m_bold->setChecked(o.bold == 1);
    selectCode(m_size, o.relativeSize);
    setColor(m_fontColor, o.fontColor);
    m_fontOpacity->setValue(o.fontOpacity);
    setColor(m_backgroundColor, o.backgroundColor);
    m_backgroundOpacity->setValue(o.backgroundOpacity);
    selectCode(m_outline, o.outlineThickness);
    setColor(m_outlineColor, o.outlineColor);
    m_outlineOpacity->setValue(o.outlineOpacity);
    setColor(m_shadowColor, o.shadowColor);
    m_shadowOpacity->setValue(o.shadowOpacity);
    m_shadowAngle->setValue(o.shadowAngle);
    m_shadowDistance->setValue(o.shadowDistance);
}

COptionenDateiname CDlgOptionenDateiname::options() const
{
    COptionenDateiname o;
    // Text that is no number becomes 0 here; accept() rules that out before it saves.
    o.timeout = m_timeout->text().toInt();
    o.position = selectedCode(m_position);
    // Without a selected font, as with an empty font list, Arial is used.
    o.font = m_font->currentIndex() >= 0 ? m_font->currentFont().family() : QStringLiteral("Arial");
    o.bold = m_bold->isChecked() ? 1 : 0;
    o.relativeSize = selectedCode(m_size);
    o.fontColor = color(m_fontColor);
    o.fontOpacity = m_fontOpacity->value();
    o.backgroundColor = color(m_backgroundColor);
    o.backgroundOpacity = m_backgroundOpacity->value();
    o.outlineThickness = selectedCode(m_outline);
    o.outlineColor = color(m_outlineColor);
    o.outlineOpacity = m_outlineOpacity->value();
    o.shadowColor = color(m_shadowColor);
    o.shadowOpacity = m_shadowOpacity->value();
    o.shadowAngle = m_shadowAngle->value();
    o.shadowDistance = m_shadowDistance->value();
    return o;
}

// Finds a slider by the object name given in the constructor, at any depth below the dialog; an
// unknown name gives nullptr.
QSlider* CDlgOptionenDateiname::slider(const char* name) const
{
    return findChild<QSlider*>(QString::fromLatin1(name));
}

void CDlgOptionenDateiname::accept()
{
    bool whole = false;
    // Checks that the text converts to an int; an empty field fails. The dialog then stays open
    // with the cursor in the field, and nothing has been written.
    m_timeout->text().toInt(&whole);
    if (!whole) {
        Prompt::warn(this, QStringLiteral("Bitte eine ganze Zahl eingeben."));
        m_timeout->setFocus();
        return;
    }
    // Saved before the dialog closes, so a caller that sees it accepted finds the new values in
    // the settings.
    options().write(m_settings);
    QDialog::accept();
}

} // namespace zelkora
