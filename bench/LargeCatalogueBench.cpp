// The large-catalogue figures: opening, listing, dumping and saving the three fixtures of
// LargeCatalogues.h, each printed beside its target and a comparison measured in the same run.
// Every figure runs in a child process of its own, so that its peak memory is its own.
//
// Usage: large_catalogue_bench [FIXTURE-DIR]   (default: $TMPDIR/zelkora-bench; kept between runs)
#include "LargeCatalogues.h"
#include "platform/ProcessSetup.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace zelkora;

namespace {

struct Run
{
    double seconds = 0;
    double peakMb = 0;
    bool ok = false;
};

// Runs work in a child process; wall time from fork to exit, the child's peak resident memory.
Run measure(const std::function<bool()>& work)
{
    std::fflush(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0)
        _exit(work() ? 0 : 1);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    Run r;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.peakMb = double(usage.ru_maxrss) / 1024.0;
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return r;
}

// The fastest of three runs: this machine is shared and single runs vary by a factor of two.
Run best(const std::function<Run()>& once)
{
    Run fastest = once();
    for (int i = 1; i < 3; ++i) {
        const Run r = once();
        if (r.ok && (!fastest.ok || r.seconds < fastest.seconds))
            fastest = r;
    }
    return fastest;
}

// zkat with its output thrown away.
Run zkat(const QStringList& args)
{
    return best([&] { return measure([&] {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        std::vector<QByteArray> bytes{QByteArray(ZKAT_BINARY)};
        for (const QString& a : args)
            bytes.push_back(QFile::encodeName(a));
        std::vector<char*> argv;
        for (QByteArray& b : bytes)
            argv.push_back(b.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        return false;
    }); });
}

// Reading every byte of a file with large reads: what any program pays to see the file.
Run readBytes(const QString& path)
{
    return measure([&] {
        const int fd = open(QFile::encodeName(path).constData(), O_RDONLY);
        std::vector<char> chunk(1 << 20);
        while (read(fd, chunk.data(), chunk.size()) > 0) {
        }
        return close(fd) == 0;
    });
}

// `cat FILE > /dev/null`, the comparison the opening of a million entries is held to.
Run catFile(const QString& path)
{
    return best([&] { return measure([&] {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        const QByteArray file = QFile::encodeName(path);
        execlp("cat", "cat", file.constData(), static_cast<char*>(nullptr));
        return false;
    }); });
}

// A plain copy of the bytes through the page cache, made durable like a save is.
Run copyBytes(const QString& from, const QString& to)
{
    return measure([&] {
        const int in = open(QFile::encodeName(from).constData(), O_RDONLY);
        const int out = open(QFile::encodeName(to).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::vector<char> chunk(1 << 20);
        for (ssize_t got; (got = read(in, chunk.data(), chunk.size())) > 0;) {
            if (write(out, chunk.data(), size_t(got)) != got)
                return false;
        }
        return fsync(out) == 0 && close(out) == 0 && close(in) == 0;
    });
}

Run openProject(const QString& path)
{
    return best([&] { return measure([&] {
        // Left for the process's end to free, as the programs do: freeing is not opening.
        auto* doc = new CZelkoraDoc;
        doc->setDriveSource({});
        return ProjectFile::open(*doc, path);
    }); });
}

struct SaveRun
{
    double seconds = -1;
    double cpuSeconds = -1;
};

double cpuNow()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Opening is not part of the figure: the child opens first, then times the save alone, its
// wall time (which ends with the fsync, so the disk has its say) and its processor time.
SaveRun saveOnce(const QString& path, const QString& target)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return {};
    const Run run = measure([&] {
        CZelkoraDoc doc;
        doc.setDriveSource({});
        if (!ProjectFile::open(doc, path))
            return false;
        const double cpu = cpuNow();
        const auto start = std::chrono::steady_clock::now();
        const bool ok = ProjectFile::save(doc, target);
        const SaveRun r{std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), cpuNow() - cpu};
        std::_Exit(ok && write(pipeFds[1], &r, sizeof r) == sizeof r ? 0 : 1);
    });
    SaveRun r;
    close(pipeFds[1]);
    if (!run.ok || read(pipeFds[0], &r, sizeof r) != sizeof r)
        r = {};
    close(pipeFds[0]);
    QFile::remove(target);
    return r;
}

SaveRun saveBest(const QString& path, const QString& target)
{
    SaveRun fastest = saveOnce(path, target);
    for (int i = 1; i < 3; ++i) {
        const SaveRun r = saveOnce(path, target);
        if (r.seconds > 0 && (fastest.seconds < 0 || r.seconds < fastest.seconds))
            fastest = r;
    }
    return fastest;
}

double fileMb(const QString& path)
{
    return double(QFileInfo(path).size()) / (1024.0 * 1024.0);
}

void line(const char* what, const Run& r, const QString& target, const QString& comparison)
{
    std::printf("%-38s %7.2f s %7.0f MB%s   target %-22s %s\n", what, r.seconds, r.peakMb, r.ok ? "" : " FAILED",
                qPrintable(target), qPrintable(comparison));
}

} // namespace

int main(int argc, char** argv)
{
    // The same heap as the programs measured (the children forked from here inherit it).
    ProcessSetup::prepare(argv);
    QCoreApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                 : QDir::temp().filePath(QStringLiteral("zelkora-bench"));
    std::printf("Fixtures in %s (made on the first run)\n", qPrintable(dir));
    // Made in a child, so that this process stays small: a child's peak starts from its parent's.
    QString a, b, c;
    measure([&] {
        bench::fixture(dir, bench::Fixture::Rich);
        bench::fixture(dir, bench::Fixture::RichWithThumbnails);
        bench::fixture(dir, bench::Fixture::Small);
        return true;
    });
    a = bench::fixture(dir, bench::Fixture::Rich);
    b = bench::fixture(dir, bench::Fixture::RichWithThumbnails);
    c = bench::fixture(dir, bench::Fixture::Small);
    std::printf("(a) %.0f MB, (b) %.0f MB, (c) %.0f MB\n\n", fileMb(a), fileMb(b), fileMb(c));

    const Run readA = best([&] { return readBytes(a); });
    const Run readC = best([&] { return readBytes(c); });
    const auto readText = [](const Run& r) { return QStringLiteral("reading the bytes: %1 s").arg(r.seconds, 0, 'f', 2); };

    const Run openA = openProject(a);
    line("open (a)", openA, QStringLiteral("< 0.8 s"), readText(readA));
    const Run openC = openProject(c);
    line("open (c)", openC, QStringLiteral("< 2 s"), readText(readC));
    const Run catC = catFile(c);
    std::printf("%-38s %7.2fx `cat` (%.3f s)   target <= 10x;   peak %.2fx the file   target <= 2x\n", "  open (c) against reading the file",
                openC.seconds / catC.seconds, catC.seconds, openC.peakMb / fileMb(c));

    line("zkat list --format csv (a)", zkat({QStringLiteral("list"), a, QStringLiteral("--format"), QStringLiteral("csv")}),
         QStringLiteral("< 1.5 s"), QStringLiteral("peak of opening: %1 MB").arg(openA.peakMb, 0, 'f', 0));
    const Run listC = zkat({QStringLiteral("list"), c, QStringLiteral("--format"), QStringLiteral("csv")});
    line("zkat list --format csv (c)", listC, QStringLiteral("< 4 s, peak <= 2x file"),
         QStringLiteral("peak %1x the file; of opening: %2 MB").arg(listC.peakMb / fileMb(c), 0, 'f', 2).arg(openC.peakMb, 0, 'f', 0));
    line("zkat dump (a)", zkat({QStringLiteral("dump"), a}),
         QStringLiteral("< 4 s, <= %1 MB").arg(2 * fileMb(a) + 100, 0, 'f', 0), readText(readA));

    for (const auto& [name, path] : {std::pair{"save (a)", a}, std::pair{"save (b)", b}}) {
        const QString copy = path + QStringLiteral(".copy");
        const SaveRun saved = saveBest(path, path + QStringLiteral(".saved"));
        const Run open = openProject(path);
        const Run copied = best([&] { return copyBytes(path, copy); });
        QFile::remove(copy);
        const double mb = fileMb(path);
        std::printf("%-38s %7.2f s %7.0f MB/s (processor %.2f s)   target: at least as fast as opening "
                    "(%.2f s, %.0f MB/s)   plain durable copy: %.2f s, %.0f MB/s\n",
                    name, saved.seconds, mb / saved.seconds, saved.cpuSeconds, open.seconds, mb / open.seconds,
                    copied.seconds, mb / copied.seconds);
    }
    return 0;
}
