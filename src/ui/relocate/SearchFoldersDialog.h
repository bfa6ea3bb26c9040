#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;

namespace zelkora {

// Which folders "Verschobene Dateien suchen" searches: a list with the proposed folders, to
// which the user adds folders (the system's folder dialog) or from which he removes some.
class SearchFoldersDialog : public QDialog
{
    Q_OBJECT
public:
    SearchFoldersDialog(const QStringList& folders, int missing, QWidget* parent = nullptr);

    QStringList folders() const;
    void addFolder(const QString& folder);

private:
    void chooseFolder();
    void removeSelected();
    void updateButtons();

    QListWidget* m_list;
    QPushButton* m_search = nullptr;
};

} // namespace zelkora
