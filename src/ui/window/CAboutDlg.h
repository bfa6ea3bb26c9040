#pragma once

#include <QDialog>

namespace zelkora {

// "Info über Zelkora": version, program and project paths, and the VLC library in use.
class CAboutDlg : public QDialog
{
    Q_OBJECT
public:
    // vlcFolder, vlcVersion: empty while no VLC library is bound.
    CAboutDlg(const QString& projectPath, const QString& vlcFolder, const QString& vlcVersion,
              QWidget* parent = nullptr);

    // "0,1,0,0     (64 Bit  -  Release)"
    static QString versionText();
};

} // namespace zelkora
