#pragma once

#include "annotation/Replacement.h"

#include <QDialog>
#include <vector>

class QCheckBox;
class QComboBox;

namespace zelkora {

class CMyComboBox;
class CZelkoraDoc;
class UndoHistory;

// "Ersetzen": replaces an old text by a new one in one area of the marked rows, as often as the
// user likes until "Abbrechen". The boxes offer the values the rows hold (for serial numbers:
// the rows' serials and the mounted drives' serials).
class CDlgErsetzen : public QDialog
{
    Q_OBJECT
public:
    // history: where each replacement becomes one step (none: no steps).
    CDlgErsetzen(CZelkoraDoc& doc, std::vector<CListData*> entries, UndoHistory* history, QWidget* parent = nullptr);

    // Whether any replacement changed something.
    bool replaced() const { return m_replaced; }

    QComboBox* areaBox() const { return m_area; }
    QCheckBox* compactBox() const { return m_compact; }
    CMyComboBox* oldBox() const { return m_old; }
    CMyComboBox* newBox() const { return m_new; }
    Replacement::Area area() const;
    // "Ersetzen": asks, replaces in every row and says how many rows changed.
    void replace();

private:
    void fill();

    CZelkoraDoc& m_doc;
    UndoHistory* m_history;
    std::vector<CListData*> m_entries;
    QComboBox* m_area;
    QCheckBox* m_compact;
    CMyComboBox* m_old;
    CMyComboBox* m_new;
    bool m_replaced = false;
};

} // namespace zelkora
