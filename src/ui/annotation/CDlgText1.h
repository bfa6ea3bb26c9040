#pragma once

#include "CBasisDlgText.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace zelkora {

// Page "Szenen": the entry's scenes as rows of begin, end and description, with the position
// exchange with the visible player.
class CDlgText1 : public CBasisDlgText
{
    Q_OBJECT
public:
    explicit CDlgText1(const Context& context, QWidget* parent = nullptr);

    bool dlgToListe(CListData* entry) override;
    void listeToDlg(CListData* entry) override;

    QTreeWidget* list() const { return m_list; }
    QLineEdit* beginEdit() const { return m_begin; }
    QLineEdit* endEdit() const { return m_end; }
    QPlainTextEdit* descriptionEdit() const { return m_description; }
    QPushButton* button(const QString& objectName) const;

    void newScene();
    void changeScene();
    void deleteScenes();
    void sortScenes();
    // "..." (begin or end): asks the visible player for its position.
    void takePosition(bool forBegin);
    // "Go": moves the visible player to the begin or end.
    void goToPosition(bool forBegin);

private:
    void updateButtons();
    void rowFocused();
    int selectedCount() const;

    QTreeWidget* m_list;
    QLineEdit* m_begin;
    QLineEdit* m_end;
    QPlainTextEdit* m_description;
    QPushButton* m_new;
    QPushButton* m_change;
    QPushButton* m_delete;
    QPushButton* m_beginFromPlayer;
    QPushButton* m_endFromPlayer;
    QPushButton* m_goBegin;
    QPushButton* m_goEnd;
    QPushButton* m_sort;
    QList<QStringList> m_shownRows; // the scenes as shown, to tell an edit from a look
};

} // namespace zelkora
