#pragma once

#include <QMimeData>
#include <vector>

namespace zelkora {

class CListData;

// The marked entries offered to a drop target: the program's entry stream and the file list,
// each made only when the target asks for it.
class CatalogMimeData : public QMimeData
{
    Q_OBJECT
public:
    explicit CatalogMimeData(std::vector<CListData*> entries);

    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    std::vector<CListData*> m_entries;
};

} // namespace zelkora
