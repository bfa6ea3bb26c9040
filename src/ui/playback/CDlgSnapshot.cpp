/*
 * Asks for a file name and an optional size, then writes the picture a player shows now. The
 * static takeSnapshot() with a Capture holds the whole course: dialog, replace question, write
 * check, capture, save. The variant for a CVlcEngine only wraps it, pausing the player and
 * supplying a Capture that reads libvlc's picture back from a temporary file. The dialog itself
 * takes no picture; it fills its fields from the stored settings and hands over values(), which
 * are set only by accept().
 */
#include "CDlgSnapshot.h"

#include <QScopeGuard>

#include "app/StringTable.h"
#include "platform/LocalPath.h"
#include "playback/CVlcEngine.h"
#include "playback/CVlcLibrary.h"
#include "widgets/Prompt.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace zelkora {

// Keeps a reference to settings, as accept() writes to it, so the store must outlive the dialog.
CDlgSnapshot::CDlgSnapshot(SettingsStore& settings, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_file(new QLineEdit(this)), m_width(new QLineEdit(this)),
      m_height(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("Schnappschuss"));
    auto* explanation = new QLabel(
        QStringLiteral("Wenn Bildbreite und Bildhöhe beide leer sind, so wird die Originalfilmgröße verwendet.\n"
                       "Anderenfalls sollte nur Bildbreite oder Bildhöhe verwendet werden, damit das richtige "
                       "Seitenverhältnis beibehalten wird.\nWird beim Dateinamen kein Dateityp angegeben, so wird "
                       ".bmp (Bitmap) verwendet."),
        this);
    explanation->setWordWrap(true);
    explanation->setMargin(5);
    explanation->setAutoFillBackground(true);
    QPalette light = explanation->palette();
    light.setColor(QPalette::Window, QColor(210, 210, 255));
    light.setColor(QPalette::WindowText, Qt::black);
    explanation->setPalette(light);

    auto* browse = new QPushButton(QStringLiteral("..."), this);
    browse->setToolTip(QStringLiteral("Datei auswählen"));
    connect(browse, &QPushButton::clicked, this, [this] {
        QFileDialog dialog(this, QStringLiteral("Schnappschuss speichern unter"), m_file->text());
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // A name typed without a type comes back with one: "bild" becomes "bild.bmp".
        dialog.setDefaultSuffix(QStringLiteral("bmp"));
        dialog.setNameFilters({QStringLiteral("BMP Datei (*.bmp)"), QStringLiteral("GIF Datei (*.gif)"),
                               QStringLiteral("JPG Datei (*.jpg)"), QStringLiteral("PNG Datei (*.png)"),
                               QStringLiteral("TIF Datei (*.tif)"), QStringLiteral("Alle Dateien (*)")});
        // The question before replacing a file comes once, from the player.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        // Cancelling leaves the name in the field as it was.
        if (Prompt::exec(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            m_file->setText(QDir::toNativeSeparators(dialog.selectedFiles().front()));
    });
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(m_file, 1);
    fileRow->addWidget(browse);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Dateiname"), fileRow);
    form->addRow(QStringLiteral("Bildbreite"), m_width);
    form->addRow(QStringLiteral("Bildhöhe"), m_height);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgSnapshot::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgSnapshot::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setMinimumWidth(460);

    // The fields hold the texts as they were typed last time, not converted numbers, so an empty
    // width or height comes back empty.
    const SnapshotSettings last = SnapshotSettings::read(settings);
    m_file->setText(last.fileName);
    m_width->setText(last.widthText);
    m_height->setText(last.heightText);
    // The last name is offered whole: typing replaces it, as in every file name field.
    m_file->setFocus();
    m_file->selectAll();
}

// With an empty name the dialog stays open and m_result is not touched. Width and height are taken
// as plain text here; takeSnapshot() turns them into numbers.
void CDlgSnapshot::accept()
{
    if (m_file->text().isEmpty()) {
        Prompt::warn(this, StringTable::text(422));
        m_file->setFocus();
        return;
    }
    m_result = {m_file->text(), m_width->text(), m_height->text()};
    // The values are stored before any picture is taken, so they are offered again even if the
    // replace question is declined or saving fails.
    m_result.write(m_settings);
    QDialog::accept();
}

// The inner call returns only after dialog, capture and messages are done, so the engine may be
// captured by reference and playback resumes last. isComplete() is asked before each use of the
// library functions here.
void CDlgSnapshot::takeSnapshot(CVlcEngine& engine, SettingsStore& settings, QWidget* parent)
{
    // The picture shown when the button was pressed is the one saved: the player pauses while
    // the dialog is open (a clip that ended meanwhile would leave no picture) and goes on after.
    const bool playing = engine.isComplete()
                         && engine.library()->fn().media_player_get_state(engine.player()) == CVlcLibrary::Playing;
    if (playing)
        engine.library()->fn().media_player_set_pause(engine.player(), 1);
    // Runs on every way out, a cancelled dialog included. Only a player that was playing goes on;
    // one paused before stays paused. isComplete() is asked again because the engine's state may
    // have changed while the dialog was open.
    const auto resume = qScopeGuard([&] {
        if (playing && engine.isComplete())
            engine.library()->fn().media_player_set_pause(engine.player(), 0);
    });
    takeSnapshot(
        [&engine](unsigned width, unsigned height) {
            QTemporaryDir dir; // private (0700), gone with the picture read
            const QString file = dir.filePath(QStringLiteral("bild.png"));
            // Without a temporary directory the engine is not asked at all. Both failures give a
            // null picture, which the caller reports as "kein Bild".
            if (!dir.isValid() || engine.takeSnapshot(file, width, height) == -1)
                return QImage();
            // The file is decoded into memory before dir goes out of scope and deletes it, so the
            // returned picture does not depend on the file.
            return QImage(file);
        },
        settings, parent);
}

// The checks that need no picture come first, so capture runs only once the user has agreed to the
// name and the target can be written. Each early return leaves the target as it was.
void CDlgSnapshot::takeSnapshot(const Capture& capture, SettingsStore& settings, QWidget* parent)
{
    CDlgSnapshot dlg(settings, parent);
    if (Prompt::exec(dlg) != QDialog::Accepted)
        return;
    // s refers into dlg, which therefore has to live until the sizes are read below.
    const SnapshotSettings& s = dlg.values();
    // From here on the name from targetFile() counts, not the text in the field, so question,
    // check and save all concern the same file.
    const QString file = s.targetFile();
    if (LocalPath::exists(file)
        && Prompt::question(parent,
                            QStringLiteral("Die Datei „%1“ gibt es schon. Soll sie ersetzt werden?")
                                .arg(QDir::toNativeSeparators(file)),
                            QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
               != QMessageBox::Yes)
        return;
    const QString reason = SnapshotSettings::cannotWrite(file);
    if (!reason.isEmpty()) {
        Prompt::warn(parent, StringTable::text(423) + QLatin1Char('\n') + reason);
        return;
    }
    const QImage picture = capture(SnapshotSettings::size(s.widthText), SnapshotSettings::size(s.heightText));
    if (picture.isNull()) {
        Prompt::warn(parent, StringTable::text(423) +
                                 QStringLiteral("\nDer Player zeigt gerade kein Bild (die Wiedergabe läuft nicht)."));
        return;
    }
    // An empty text means the picture was saved; otherwise it is the reason, shown below the
    // general message.
    const QString failure = SnapshotSettings::save(picture, file);
    if (!failure.isEmpty())
        Prompt::warn(parent, StringTable::text(423) + QLatin1Char('\n') + failure);
}

} // namespace zelkora
