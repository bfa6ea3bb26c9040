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

// zkat with its output thrown away.
Run zkat(const QStringList& args)
{
    return measure([&] {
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
    });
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
    return measure([&] {
        // Left for the process's end to free, as the programs do: freeing is not opening.
        auto* doc = new CZelkoraDoc;
        doc->setDriveSource({});
        return ProjectFile::open(*doc, path);
    });
}

// Opening is not part of the figure: the child opens first, then times the save alone.
double saveSeconds(const QString& path, const QString& target)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return -1;
    const Run run = measure([&] {
        CZelkoraDoc doc;
        doc.setDriveSource({});
        if (!ProjectFile::open(doc, path))
            return false;
        const auto start = std::chrono::steady_clock::now();
        const bool ok = ProjectFile::save(doc, target);
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return ok && write(pipeFds[1], &s, sizeof s) == sizeof s;
    });
    double s = -1;
    close(pipeFds[1]);
    if (!run.ok || read(pipeFds[0], &s, sizeof s) != sizeof s)
        s = -1;
    close(pipeFds[0]);
    return s;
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

    const Run readA = readBytes(a);
    const Run readC = readBytes(c);
    const auto readText = [](const Run& r) { return QStringLiteral("reading the bytes: %1 s").arg(r.seconds, 0, 'f', 2); };

    const Run openA = openProject(a);
    line("open (a)", openA, QStringLiteral("< 0.8 s"), readText(readA));
    const Run openC = openProject(c);
    line("open (c)", openC, QStringLiteral("< 2 s"), readText(readC));

    line("zkat list --format csv (a)", zkat({QStringLiteral("list"), a, QStringLiteral("--format"), QStringLiteral("csv")}),
         QStringLiteral("< 1.5 s"), QStringLiteral("peak of opening: %1 MB").arg(openA.peakMb, 0, 'f', 0));
    line("zkat list --format csv (c)", zkat({QStringLiteral("list"), c, QStringLiteral("--format"), QStringLiteral("csv")}),
         QStringLiteral("< 4 s, peak <= opening"), QStringLiteral("peak of opening: %1 MB").arg(openC.peakMb, 0, 'f', 0));
    line("zkat dump (a)", zkat({QStringLiteral("dump"), a}),
         QStringLiteral("< 4 s, <= %1 MB").arg(2 * fileMb(a) + 100, 0, 'f', 0), readText(readA));

    for (const auto& [name, path] : {std::pair{"save (a)", a}, std::pair{"save (b)", b}}) {
        const QString target = path + QStringLiteral(".saved");
        const QString copy = path + QStringLiteral(".copy");
        const double saved = saveSeconds(path, target);
        const Run open = openProject(path);
        const Run copied = copyBytes(path, copy);
        const double mb = fileMb(path);
        std::printf("%-38s %7.2f s %7.0f MB/s   target: at least as fast as opening (%.2f s, %.0f MB/s)   "
                    "plain copy: %.2f s, %.0f MB/s\n",
                    name, saved, mb / saved, open.seconds, mb / open.seconds, copied.seconds, mb / copied.seconds);
        QFile::remove(target);
        QFile::remove(copy);
    }
    return 0;
}
