#include "CAboutDlg.h"

#include "widgets/AppIcon.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace zelkora {

QString CAboutDlg::versionText()
{
    return QStringLiteral("%1     (%2  -  %3)")
        .arg(QStringLiteral(ZELKORA_VERSION), QStringLiteral("64 Bit"),
#ifdef NDEBUG
             QStringLiteral("Release"));
#else
             QStringLiteral("Debug"));
#endif
}

CAboutDlg::CAboutDlg(const QString& projectPath, const QString& vlcFolder, const QString& vlcVersion,
                     QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Info über Zelkora"));
    setObjectName(QStringLiteral("dialog100"));
    auto* picture = new QLabel(this);
    picture->setPixmap(AppIcon::pixmap(96));
    picture->setAlignment(Qt::AlignTop);

    auto* title = new QLabel(QStringLiteral("<b>Zelkora</b> – Katalog für Videodateien"), this);
    auto* form = new QFormLayout;
    const auto selectable = [this](const QString& text) {
        auto* l = new QLabel(text, this);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return l;
    };
    form->addRow(QStringLiteral("Version:"), selectable(versionText()));
    form->addRow(QStringLiteral("Programm:"),
                 selectable(QDir::toNativeSeparators(QCoreApplication::applicationFilePath())));
    form->addRow(QStringLiteral("Projekt:"), selectable(QDir::toNativeSeparators(projectPath)));
    form->addRow(QStringLiteral("VLC-Verzeichnis:"), selectable(QDir::toNativeSeparators(vlcFolder)));
    form->addRow(QStringLiteral("VLC-Version:"), selectable(vlcVersion));

    auto* link = new QPushButton(QStringLiteral("Software Downloadseite"), this);
    link->setFlat(true);
    link->setCursor(Qt::PointingHandCursor);
    connect(link, &QPushButton::clicked, this,
            [] { QDesktopServices::openUrl(QUrl(QStringLiteral("https://www.halvestor.de/zelkora/"))); });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* text = new QVBoxLayout;
    text->addWidget(title);
    text->addLayout(form);
    text->addWidget(link, 0, Qt::AlignLeft);
    auto* row = new QHBoxLayout;
    row->addWidget(picture);
    row->addLayout(text, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
}

} // namespace zelkora
