/*
 * Offers a set of entries as drag data and builds the bytes late: formats() only names what is
 * available, and retrieveData() writes the requested form at the moment it is asked for. The
 * entries are held as plain pointers, so they have to stay alive for as long as a target may still
 * ask.
 */
#include "CatalogMimeData.h"

#include "persistence/ClipboardFormat.h"

#include <QUrl>

namespace zelkora {

CatalogMimeData::CatalogMimeData(std::vector<CListData*> entries) : m_entries(std::move(entries)) {}

QStringList CatalogMimeData::formats() const
{
    if (m_entries.empty())
        return {};
    return {ClipboardFormat::mimeType(), QStringLiteral("text/uri-list")};
}

bool CatalogMimeData::hasFormat(const QString& mimeType) const { return formats().contains(mimeType); }

QVariant CatalogMimeData::retrieveData(const QString& mimeType, QMetaType type) const
{
    if (m_entries.empty())
        return {};
    if (mimeType == ClipboardFormat::mimeType())
        return ClipboardFormat::write(m_entries);
    if (mimeType == QLatin1String("text/uri-list")) {
        const QList<QUrl> urls = ClipboardFormat::fileUrls(m_entries);
        // A target that wants raw bytes gets the encoded links, each ended by CR LF as the
        // uri-list format demands. Other requests, such as the one behind QMimeData::urls(), get a
        // list of QUrl values.
        if (type.id() == QMetaType::QByteArray) {
            QByteArray list;
            for (const QUrl& u : urls)
                list += u.toEncoded() + "\r\n";
            return list;
        }
        QList<QVariant> list;
        for (const QUrl& u : urls)
            list.append(u);
        return list;
    }
    return {};
}

} // namespace zelkora
