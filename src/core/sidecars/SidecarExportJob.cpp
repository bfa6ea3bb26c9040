/*
 * Writes a sidecar file for each entry that has content and a place to go. The constructor fixes
 * bytes, target and any error per entry, so run needs no CListData. targetOf decides the place for
 * the constructor and for the two static queries alike, which keeps the answers given before a run
 * in line with what the run does. Each item that run handles ends in exactly one of the written,
 * kept or failed lists.
 */
#include "SidecarExportJob.h"

#include "NfoFile.h"
#include "XmpFile.h"
#include "jobs/JobContext.h"
#include "model/CListData.h"
#include "persistence/AtomicFile.h"
#include "platform/LocalPath.h"

#include <QFileInfo>
#include <unistd.h>

namespace zelkora {

SidecarExportJob::SidecarExportJob(const std::vector<CListData*>& entries, const Options& options) : m_options(options)
{
    for (CListData* e : entries) {
        QString error;
        QByteArray bytes = options.kind == Kind::Xmp ? XmpFile::write(*e, &error) : NfoFile::write(*e);
        // Empty bytes leave the target empty too, so nothing can be written for them. The source
        // path is copied here because run names it in progress and messages.
        m_items.push_back({bytes.isEmpty() ? QString() : targetOf(*e, options), e->fullPath(), bytes, error});
    }
}

QString SidecarExportJob::title() const
{
    return m_options.kind == Kind::Xmp ? QStringLiteral("XMP-Dateien schreiben") : QStringLiteral("NFO-Dateien schreiben");
}

QString SidecarExportJob::targetOf(CListData& e, const Options& options)
{
    const auto pathFor = [&options, &e](const QString& folder) {
        return options.kind == Kind::Xmp ? XmpFile::pathFor(e, options.baseNameOnly, folder) : NfoFile::pathFor(e, folder);
    };
    // Without intoFolder the video's own folder is tried first, and options.folder is the
    // fallback. An empty result means neither was usable.
    if (!options.intoFolder) {
        const QString beside = pathFor({});
        const QString folder = QFileInfo(beside).absolutePath();
        if (QFileInfo(folder).isDir() && ::access(LocalPath::encode(folder).constData(), W_OK) == 0)
            return beside;
    }
    return options.folder.isEmpty() ? QString() : pathFor(options.folder);
}

QStringList SidecarExportJob::existing(const std::vector<CListData*>& entries, const Options& options)
{
    QStringList there;
    for (CListData* e : entries) {
        const QString target = targetOf(*e, options);
        if (!target.isEmpty() && QFileInfo::exists(target))
            there << target;
    }
    return there;
}

int SidecarExportJob::withoutPlace(const std::vector<CListData*>& entries, const Options& options)
{
    int count = 0;
    for (CListData* e : entries)
        count += targetOf(*e, options).isEmpty() ? 1 : 0;
    return count;
}

void SidecarExportJob::run(JobContext& context)
{
    const int total = int(m_items.size());
    for (int i = 0; i < total && !context.cancelled(); ++i) {
        const Item& item = m_items[size_t(i)];
        context.progress(i + 1, total, item.source);
        QString failure;
        bool written = false, kept = false;
        // The content error is tested before the empty target, because failed content also has an
        // empty target and would otherwise be reported as an unreachable folder.
        if (!item.error.isEmpty()) {
            failure = QStringLiteral("%1: %2").arg(item.source, item.error);
        } else if (item.target.isEmpty()) {
            // Existence is tested at the moment of writing. If two entries share a target and
            // overwrite is off, the first writes it and the second is counted as kept.
            failure = QStringLiteral("%1: der Ordner ist nicht erreichbar oder schreibgeschützt").arg(item.source);
        } else if (!m_options.overwrite && QFileInfo::exists(item.target)) {
            kept = true;
        } else {
            AtomicFile file(item.target);
            // The chain stops at the first failure, so commit is reached only after every byte was
            // accepted.
            written = file.open(QIODevice::WriteOnly) && file.write(item.bytes) == item.bytes.size() && file.commit();
            if (!written)
                failure = QStringLiteral("%1: %2").arg(item.target, file.errorText());
        }
        context.apply([this, target = item.target, written, kept, failure] {
            if (written)
                m_written << target;
            else if (kept)
                m_kept << target;
            else
                m_failed << failure;
        });
    }
}

} // namespace zelkora
