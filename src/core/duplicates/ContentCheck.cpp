#include "ContentCheck.h"

#include "jobs/JobContext.h"
#include "jobs/WorkAhead.h"
#include "platform/LocalPath.h"

#include <QCryptographicHash>
#include <QHash>

#include <atomic>
#include <fcntl.h>
#include <unistd.h>

namespace zelkora {

namespace {

constexpr qint64 kPiece = 1 << 20;

} // namespace

ContentCheck::ContentCheck(std::vector<DuplicateFinder::Group> groups, int workers)
    : m_groups(std::move(groups)), m_workers(std::max(1, workers))
{
}

QString ContentCheck::title() const { return QStringLiteral("Inhalt der Dateien wird geprüft ..."); }

QByteArray ContentCheck::fingerprint(const QString& path, int64_t* bytesRead)
{
    const int fd = ::open(LocalPath::encode(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    const off_t size = ::lseek(fd, 0, SEEK_END);
    QCryptographicHash hash(QCryptographicHash::Md5);
    hash.addData(QByteArray::number(qint64(size)));
    QByteArray piece(kPiece, Qt::Uninitialized);
    bool ok = size >= 0;
    // The three pieces, overlapping in small files.
    for (const qint64 at : {qint64(0), std::max<qint64>(0, qint64(size) / 2 - kPiece / 2), std::max<qint64>(0, qint64(size) - kPiece)}) {
        if (!ok)
            break;
        const ssize_t n = ::pread(fd, piece.data(), size_t(std::min<qint64>(kPiece, qint64(size))), off_t(at));
        ok = n >= 0;
        if (ok) {
            hash.addData(QByteArrayView(piece.constData(), n));
            if (bytesRead)
                *bytesRead += n;
        }
    }
    ::close(fd);
    return ok ? hash.result() : QByteArray();
}

std::vector<DuplicateFinder::Group> ContentCheck::split(const std::vector<DuplicateFinder::Group>& groups,
                                                        const std::vector<std::vector<QByteArray>>& prints)
{
    using Group = DuplicateFinder::Group;
    std::vector<Group> result;
    for (size_t g = 0; g < groups.size(); ++g) {
        const Group& group = groups[g];
        if (group.kind != DuplicateFinder::Kind::SameFile) {
            result.push_back(group);
            continue;
        }
        Group unchecked = group; // the members that could not be read, with the largest same part
        unchecked.members.clear();
        QHash<QByteArray, Group> same;
        QList<QByteArray> order;
        for (size_t m = 0; m < group.members.size(); ++m) {
            const QByteArray& print = prints[g][m];
            if (print.isEmpty()) {
                unchecked.members.push_back(group.members[m]);
                continue;
            }
            if (!same.contains(print)) {
                order << print;
                Group part = group;
                part.kind = DuplicateFinder::Kind::SameContent;
                part.members.clear();
                same.insert(print, part);
            }
            same[print].members.push_back(group.members[m]);
        }
        QByteArray largest;
        for (const QByteArray& p : order) {
            if (largest.isEmpty() || same[p].members.size() > same[largest].members.size())
                largest = p;
        }
        if (!unchecked.members.empty() && !largest.isEmpty()) {
            // What could not be read stays beside the checked copies it seemed to match.
            for (const auto& m : same[largest].members)
                unchecked.members.push_back(m);
            same.remove(largest);
        }
        if (unchecked.members.size() >= 2) {
            DuplicateFinder::order(unchecked);
            result.push_back(std::move(unchecked));
        }
        for (const QByteArray& p : order) {
            if (same.contains(p) && same[p].members.size() >= 2) {
                Group part = same[p];
                DuplicateFinder::order(part);
                result.push_back(std::move(part));
            }
        }
    }
    std::stable_sort(result.begin(), result.end(), [](const Group& a, const Group& b) { return a.wasted > b.wasted; });
    return result;
}

void ContentCheck::run(JobContext& context)
{
    // One list of the files to read: the reachable members of "gleiche Datei" groups.
    struct Item
    {
        size_t group, member;
        QString path;
        QByteArray print;
        int64_t bytes = 0;
    };
    std::vector<Item> items;
    std::vector<std::vector<QByteArray>> prints(m_groups.size());
    for (size_t g = 0; g < m_groups.size(); ++g) {
        prints[g].resize(m_groups[g].members.size());
        if (m_groups[g].kind != DuplicateFinder::Kind::SameFile)
            continue;
        for (size_t m = 0; m < m_groups[g].members.size(); ++m) {
            if (m_groups[g].members[m].reachable)
                items.push_back({g, m, m_groups[g].members[m].path, {}, 0});
        }
    }
    {
        WorkAhead work(items.size(), m_workers, [&items, &context]() -> WorkAhead::Worker {
            return [&items, &context](size_t i) {
                if (!context.cancelled())
                    items[i].print = fingerprint(items[i].path, &items[i].bytes);
            };
        });
        for (size_t i = 0; i < items.size() && !context.cancelled(); ++i) {
            context.progress(int(i + 1), int(items.size()), items[i].path);
            work.waitFor(i);
        }
    }
    if (context.cancelled())
        return;
    int64_t bytes = 0;
    for (const Item& item : items) {
        prints[item.group][item.member] = item.print;
        bytes += item.bytes;
    }
    std::vector<DuplicateFinder::Group> checked = split(m_groups, prints);
    context.apply([this, checked = std::move(checked), bytes]() mutable {
        m_groups = std::move(checked);
        m_bytes = bytes;
    });
}

} // namespace zelkora
