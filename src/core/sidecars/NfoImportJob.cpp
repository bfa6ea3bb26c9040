/*
 * Reads NFO texts on a worker and brings them into the project's entries. The constructor copies
 * every path it needs while the entries are at hand; run then works from those copies and hands
 * each outcome to context.apply, the one place where entries, counters and the failure list are
 * touched.
 */
#include "NfoImportJob.h"

#include "jobs/JobContext.h"
#include "model/CListData.h"
#include "model/CZelkoraDoc.h"

#include <QFile>

namespace zelkora {

namespace {

// An NFO is a few kilobytes; anything far larger is not one.
constexpr qint64 kMaxBytes = 4 << 20;

} // namespace

NfoImportJob::NfoImportJob(CZelkoraDoc& doc, const std::vector<CListData*>& entries, const QString& folder,
                           bool overwrite)
    : m_doc(doc), m_overwrite(overwrite)
{
    for (CListData* e : entries)
        m_items.push_back({e, e->fullPath(), NfoFile::pathFor(*e, folder)});
}

QString NfoImportJob::title() const { return QStringLiteral("Texte aus NFO-Dateien übernehmen"); }

void NfoImportJob::run(JobContext& context)
{
    const int total = int(m_items.size());
    for (int i = 0; i < total && !context.cancelled(); ++i) {
        const Item& item = m_items[size_t(i)];
        context.progress(i + 1, total, item.nfo);
        QFile file(item.nfo);
        // An entry without an NFO counts neither as found nor as failed.
        if (!file.exists())
            continue;
        QString error;
        std::optional<NfoFile::Texts> texts;
        if (file.size() > kMaxBytes)
            error = QStringLiteral("zu groß für eine NFO-Datei");
        else if (!file.open(QIODevice::ReadOnly))
            error = file.errorString();
        else
            texts = NfoFile::read(file.readAll(), &error);
        context.apply([this, i, texts = std::move(texts), error] {
            const Item& item = m_items[size_t(i)];
            if (!texts) {
                m_failed << QStringLiteral("%1: %2").arg(item.nfo, error);
                return;
            }
            ++m_found;
            // The order matters: holds has to confirm the entry before its pointer is
            // dereferenced, since it may have been removed while the file was being read. Such an
            // entry still counts as found.
            if (!m_doc.holds(item.entry, item.path) || !NfoFile::apply(*item.entry, *texts, m_overwrite))
                return;
            ++m_changed;
            m_doc.setModifiedFlag(true);
            if (onChanged)
                onChanged(item.entry);
        });
    }
}

} // namespace zelkora
