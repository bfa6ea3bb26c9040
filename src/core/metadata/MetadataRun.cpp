/*
 * Asks ExifTool about a list of files, stores the records in the entries and words the failures
 * for the user. A run over one list feeds the paths to a child process, collects its lines and has
 * them parsed; the overload with a job count cuts the list into slices, gives each its own thread
 * and child, and joins the outcomes. run() touches plain file values only, while the functions
 * that take entries read or change them. apply() and failureText() match results to entries by
 * index.
 */
#include "MetadataRun.h"

#include "ExifTool.h"
#include "ExifToolFileList.h"
#include "model/CListData.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <mutex>
#include <thread>

namespace zelkora {

namespace {

// A file read through a link reports the link's folder and name among its camera data: they
// are put back to the file's own.
void restoreNames(std::vector<CPropValue>& records, const MetadataParser::File& link, const MetadataParser::File& file)
{
    // Only a value that equals the link's name or folder as a whole is replaced: for a link named
    // "3.mp4" the value "3.mp4" changes, while a longer text that contains it stays.
    const QFileInfo linked(link.fullPath);
    const QFileInfo own(file.fullPath);
    for (CPropValue& group : records) {
        for (QString& value : group.tagValues) {
            // Trimmed, as the parser keeps every value.
            if (value == linked.fileName())
                value = own.fileName().trimmed();
            else if (value == linked.path())
                value = own.path().trimmed();
        }
    }
}

} // namespace

MetadataRun::Outcome MetadataRun::run(const QString& exiftool, MetadataParser::Mode mode,
                                      const std::vector<MetadataParser::File>& files, const std::atomic<int>* cancel,
                                      const std::function<void(const QString&, int)>& onFile)
{
    Outcome outcome;
    if (files.empty())
        return outcome;
    const ExifToolFileList list(files);
    const QString token = ExifTool::newToken();
    // The progress names the file a marker of this run names; embedded documents' markers
    // name no file, and a value that looks like a marker names none of this run's files.
    QHash<QString, int> index;
    for (size_t i = 0; i < list.named().size(); ++i) {
        if (!list.named()[i].fullPath.isEmpty())
            index.insert(QDir::cleanPath(list.named()[i].fullPath), int(i));
    }
    // Counts only markers that name a file of this run. The marker's own index is ignored because
    // embedded documents' markers would raise it too.
    int reported = 0;
    const QString prefix = token + QLatin1Char(' ');
    CStartProg runner(exiftool, ExifTool::arguments(mode, token), list.lines(), cancel, [&](const QString& text, int) {
        if (!onFile || !text.startsWith(prefix))
            return;
        const auto found = index.constFind(QDir::cleanPath(text.mid(prefix.size())));
        // The position in named() is also the position in files, so the progress shows the entry's
        // own name even when ExifTool reads a link.
        if (found != index.constEnd())
            onFile(files[size_t(*found)].fileName, reported++);
    });
    outcome.started = runner.startProcess();
    if (!outcome.started) {
        outcome.startError = runner.errorText();
        return outcome;
    }
    // ExifTool takes the paths from its standard input, so they are written and the input closed
    // before its output is read.
    runner.writeInput();
    runner.readOutput();
    outcome.errorOutput = runner.errorOutput();
    // The flag is read once more because a cancel may come after the reader has finished; the
    // parser then stops at its first marker or file line.
    const bool cancelled = runner.wasCancelled() || (cancel && cancel->load());
    outcome.result = MetadataParser::parse(mode, list.named(), runner.takeOutputLines(), cancelled, token);
    for (size_t i = 0; i < files.size(); ++i) {
        if (list.isLinked(i))
            restoreNames(outcome.result.records[i], list.named()[i], files[i]);
    }
    return outcome;
}

MetadataRun::Outcome MetadataRun::run(const QString& exiftool, MetadataParser::Mode mode,
                                      const std::vector<MetadataParser::File>& files, int jobs,
                                      const std::atomic<int>* cancel,
                                      const std::function<void(const QString&, int)>& onFile)
{
    // A job count below 1 counts as 1, and there are never more slices than files: 3 files with 8
    // jobs give 3 slices. No files give 0 slices, which the plain run below answers without
    // starting anything.
    const size_t slices = std::min(size_t(std::max(jobs, 1)), files.size());
    if (slices <= 1)
        return run(exiftool, mode, files, cancel, onFile);
    std::mutex progress;
    int reported = 0;
    // Each slice numbers its files from 0, so that index is dropped and one shared count is used.
    // The lock keeps the count in step and lets only one thread at a time into onFile.
    const auto counted = [&](const QString& name, int) {
        if (!onFile)
            return;
        std::lock_guard lock(progress);
        onFile(name, reported++);
    };
    // Sized before the threads start: each one writes its own element, and the vector must not
    // move while they run.
    std::vector<Outcome> parts(slices);
    std::vector<std::thread> workers;
    for (size_t s = 0; s < slices; ++s) {
        // Neighbouring slices share a bound, so no file is lost or read twice: 10 files in 4
        // slices are cut at 0, 2, 5, 7 and 10.
        const size_t begin = files.size() * s / slices;
        const size_t end = files.size() * (s + 1) / slices;
        // s, begin and end are copied because they change or end with the loop pass; the rest is
        // held by reference and outlives the threads, which are joined below.
        workers.emplace_back([&, s, begin, end] {
            const std::vector<MetadataParser::File> slice(files.begin() + qsizetype(begin), files.begin() + qsizetype(end));
            parts[s] = run(exiftool, mode, slice, cancel, counted);
        });
    }
    for (std::thread& t : workers)
        t.join();
    Outcome all;
    all.started = true;
    for (Outcome& part : parts) {
        all.started = all.started && part.started;
        if (all.startError.isEmpty())
            all.startError = part.startError;
        all.result.cancelled = all.result.cancelled || part.result.cancelled;
        for (auto& records : part.result.records)
            all.result.records.push_back(std::move(records));
        all.result.read.insert(all.result.read.end(), part.result.read.begin(), part.result.read.end());
        // The parser lists an error once per slice, so the same text from several slices is merged
        // here.
        for (const QString& error : std::as_const(part.result.errors)) {
            if (!all.result.errors.contains(error))
                all.result.errors.append(error);
        }
        if (!part.errorOutput.trimmed().isEmpty())
            all.errorOutput += part.errorOutput.trimmed() + QLatin1Char('\n');
    }
    // A cancel in one slice cancels the whole run: nothing of it is stored.
    if (all.result.cancelled) {
        for (auto& records : all.result.records)
            records.clear();
        // With every file marked as not read, apply() would leave all entries as they are.
        std::fill(all.result.read.begin(), all.result.read.end(), false);
    }
    return all;
}

std::vector<CListData*> MetadataRun::withFiles(const std::vector<CListData*>& entries)
{
    std::vector<CListData*> files;
    for (CListData* e : entries) {
        if (!e->isDvd())
            files.push_back(e);
    }
    return files;
}

// Gives one file per entry in the same order, since the index is all that later leads from a
// record back to its entry.
std::vector<MetadataParser::File> MetadataRun::filesOf(const std::vector<CListData*>& entries)
{
    std::vector<MetadataParser::File> files;
    for (CListData* e : entries)
        files.push_back({e->fileName, e->fullPath()});
    return files;
}

int MetadataRun::apply(MetadataParser::Mode mode, const std::vector<CListData*>& entries,
                       const MetadataParser::Result& result)
{
    int changed = 0;
    for (size_t i = 0; i < entries.size() && i < result.records.size(); ++i) {
        // Files ExifTool did not report on keep their old records, and a null entry is one the
        // caller has dropped.
        if (!result.read[i] || !entries[i])
            continue;
        CMetadaten& list = mode == MetadataParser::CameraData ? entries[i]->cameraData : entries[i]->geoData;
        // A new read replaces the old one: reading a file twice must not double its track.
        std::vector<CPropValue>& values = list.values;
        // Equal records are not counted, so a read that brings nothing new does not mark the
        // project as modified.
        if (values == result.records[i])
            continue;
        // A file that was read but gave no records ends up here too, and its old ones are cleared.
        values = result.records[i];
        ++changed;
    }
    return changed;
}

QString MetadataRun::failureText(const std::vector<CListData*>& entries, const Outcome& outcome)
{
    if (outcome.result.cancelled)
        return {};
    // A single run that never started has an empty read list, so no file is listed as missed.
    QStringList missed;
    for (size_t i = 0; i < entries.size() && i < outcome.result.read.size(); ++i) {
        if (!outcome.result.read[i])
            missed.append(QDir::toNativeSeparators(entries[i]->fullPath()));
    }
    if (missed.isEmpty())
        return {};
    // The paths go in last: a file name that holds "%1" or "%2" would otherwise be filled in by a
    // later arg().
    QString text = QStringLiteral("ExifTool konnte %1 von %2 Dateien nicht lesen; ihre Einträge behalten ihre "
                                  "bisherigen Daten:\n%3")
                       .arg(missed.size())
                       .arg(entries.size())
                       .arg(missed.join(QLatin1Char('\n')));
    const QString reasons = outcome.errorOutput.trimmed();
    if (!reasons.isEmpty())
        text += QStringLiteral("\n\nExifTool meldet:\n") + reasons;
    return text;
}

} // namespace zelkora
