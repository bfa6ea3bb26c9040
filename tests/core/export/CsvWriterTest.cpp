/*
 * These tests pin down how CsvWriter turns list entries into CSV text and files. They start with
 * parsing the quote and separator choices, go on to single lines and whole tables, and end with
 * the bytes that reach a file or a pipe. Rows are passed as raw pointers, so each test keeps the
 * owning entries alive until its last call.
 */
#include "EntryFixtures.h"
#include "export/CsvWriter.h"
#include "model/CListData.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zelkora;

namespace {

// The type is derived from the file name, which is why "x.mp4" later shows up as "mp4" in the Typ
// column.
std::unique_ptr<CListData> entry(const char* name, const char* folder)
{
    auto e = std::make_unique<CListData>();
    e->fileName = QString::fromUtf8(name);
    e->directory = QString::fromUtf8(folder);
    e->type = CListData::typeForFileName(e->fileName);
    return e;
}

} // namespace

TEST(CsvWriter, EnclosingAndSeparatorTexts)
{
    EXPECT_EQ(CsvWriter::enclosingFromText(QStringLiteral("\"")), QChar(u'"'));
    // Leading blanks are skipped and only the first character after them counts, so the # is
    // ignored.
    EXPECT_EQ(CsvWriter::enclosingFromText(QStringLiteral("  '# ")), QChar(u'\''));
    EXPECT_TRUE(CsvWriter::enclosingFromText(QStringLiteral("   ")).isNull()); // blanks only: none
    EXPECT_EQ(CsvWriter::separatorFromText(QStringLiteral("Semikolon (;)")), QChar(u';'));
    EXPECT_EQ(CsvWriter::separatorFromText(QStringLiteral("Tabulator")), QChar(u'\t'));
    EXPECT_EQ(CsvWriter::separatorFromText(QStringLiteral("Komma (,)")), QChar(u','));
    EXPECT_EQ(CsvWriter::separatorFromText(QStringLiteral("|#")), QChar(u'|')); // first character only
    EXPECT_TRUE(CsvWriter::separatorFromText(QString()).isNull());
}

TEST(CsvWriter, Lines)
{
    const QStringList cells{QStringLiteral("Film \"A\""), QStringLiteral("x")};
    // An enclosing character inside a cell is doubled, so a reader can tell it from the closing
    // one.
    EXPECT_EQ(CsvWriter::line(cells, {QChar(u'"'), QChar(u';'), true}), QStringLiteral("\"Film \"\"A\"\"\";\"x\""));
    // With a null enclosing character nothing is doubled, and quotes in the cell pass through
    // unchanged.
    EXPECT_EQ(CsvWriter::line(cells, {QChar(), QChar(u','), true}), QStringLiteral("Film \"A\",x"));
    // A null separator adds nothing between cells, so the closing and opening quotes touch.
    EXPECT_EQ(CsvWriter::line(cells, {QChar(u'\''), QChar(), true}), QStringLiteral("'Film \"A\"''x'"));
}

TEST(CsvWriter, FileWithTabsHeadingAndClosingZero)
{
    auto a = entry("x.mp4", "/Filme/");
    std::vector<CListData*> rows{a.get()};
    // Two columns in the order the list shows them: Typ before Dateiname.
    const QString text = CsvWriter::text(rows, {2, 0}, {QChar(u'"'), QChar(u'\t'), true});
    EXPECT_EQ(text, QStringLiteral("\"Typ\"\t\"Dateiname\"\r\n\"mp4\"\t\"x.mp4\"\r\n"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("liste.csv"));
    ASSERT_TRUE(CsvWriter::writeFile(path, rows, {2, 0}, {QChar(u'"'), QChar(u'\t'), true}, nullptr));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The text has 19 + 15 = 34 characters; with the closing zero that makes 35 UTF-16 units, or
    // 70 bytes.
    ASSERT_EQ(bytes.size(), (text.size() + 1) * 2);
    // The explicit length is needed because the bytes contain zeros, which would otherwise end the
    // literal early.
    EXPECT_EQ(bytes.left(4), QByteArray("\"\0T\0", 4)); // UTF-16LE, no byte order mark
    EXPECT_EQ(bytes.right(6), QByteArray("\r\0\n\0\0\0", 6));

    QString error;
    // The folder "fehlt" is never created, so the file cannot be opened.
    EXPECT_FALSE(CsvWriter::writeFile(dir.filePath(QStringLiteral("fehlt/liste.csv")), rows, {0}, {}, &error));
    EXPECT_EQ(error, QStringLiteral("Datei kann nicht angelegt werden.\nDie Datei oder der Ordner wurde nicht gefunden."));
}

TEST(CsvWriter, RowLimitAndNoHeading)
{
    std::vector<std::unique_ptr<CListData>> owned;
    std::vector<CListData*> rows;
    for (int i = 0; i < 8; ++i) {
        owned.push_back(entry("a.mp4", "/"));
        // Growing the vector moves only the unique_ptrs, not the entries, so these pointers stay
        // valid.
        rows.push_back(owned.back().get());
    }
    // The limit counts data rows only: 5 of the 8, plus the heading.
    const QString example = CsvWriter::text(rows, CsvWriter::defaultColumnOrder(), {}, 5);
    EXPECT_EQ(example.count(QStringLiteral("\r\n")), 6); // heading and five rows
    EXPECT_TRUE(example.startsWith(QStringLiteral("\"Dateiname\";\"Verzeichnis\";")));
    const QString all = CsvWriter::text(rows, CsvWriter::defaultColumnOrder(), {QChar(u'"'), QChar(u';'), false});
    EXPECT_EQ(all.count(QStringLiteral("\r\n")), 8);
    EXPECT_TRUE(all.startsWith(QStringLiteral("\"a.mp4\";\"/\";\"mp4\";\"00:00:00\";\"\";\"\";\"0\"")));
}

// A pipe (or a device such as /dev/stdout) is written in place: replacing it by a renamed file
// would remove the pipe, or as root the device node.
TEST(CsvWriter, WritesIntoAPipeInPlace)
{
    QTemporaryDir dir;
    const QByteArray fifo = QFile::encodeName(dir.filePath(QStringLiteral("rohr")));
    ASSERT_EQ(::mkfifo(fifo.constData(), 0600), 0);
    // The reader must be open first, since opening a pipe for writing normally blocks until one
    // exists. O_NONBLOCK lets this open return without a writer.
    const int reader = ::open(fifo.constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    auto e = test::fullEntry(0);
    QString error;
    const std::vector<CListData*> rows{e.get()};
    EXPECT_TRUE(CsvWriter::writeFile(QFile::decodeName(fifo), rows, CsvWriter::defaultColumnOrder(), {}, &error))
        << error.toStdString();
    char buffer[4096];
    const ssize_t n = ::read(reader, buffer, sizeof buffer);
    ::close(reader);
    EXPECT_GT(n, 100);
    struct stat st;
    ASSERT_EQ(::stat(fifo.constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}
