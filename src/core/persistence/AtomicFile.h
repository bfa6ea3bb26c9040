#pragma once

#include <QIODevice>
#include <QString>

namespace zelkora {

// Writes a file whole or not at all: the bytes go into a temporary file beside the target,
// every write and the final sync are checked, and only then does the temporary file replace the
// target. On any failure the old file stays byte for byte as it was and the temporary file is
// removed. Unlike QSaveFile, a full disk can never slip through a flush whose result is lost.
// An existing device or pipe (/dev/stdout, a FIFO) is written in place instead.
class AtomicFile : public QIODevice
{
    Q_OBJECT
public:
    explicit AtomicFile(const QString& path, QObject* parent = nullptr);
    ~AtomicFile() override;

    // Opens for writing (the mode must be WriteOnly); false with error() set when the temporary
    // file cannot be made.
    bool open(OpenMode mode) override;
    // Syncs the data, closes and renames over the target, then syncs the folder. False, with
    // error() set, when any step failed; the target is then untouched.
    bool commit();
    // Drops what was written; the target stays as it was.
    void cancelWriting();

    bool isSequential() const override { return true; }
    // The errno value of the first failure, 0 when none.
    int error() const { return m_error; }
    // The German reason of the first failure.
    QString errorText() const;

    // Removes the temporary files of earlier saves of path whose writer is gone (killed or
    // crashed mid-save): a writer holds a lock on its temporary file while it lives. Only names
    // of our own pattern are touched (".NAME.zelkora-tmp-" and up to 13 digits in base 36);
    // whatever else lies beside the file is another program's. Answers how many were removed.
    static int removeStale(const QString& path);
    // The same for every file of a folder of our own (the recovery copies), whatever its name.
    static int removeStaleIn(const QString& folder);
    // Whether name (a folder entry) is one of our temporary names for the file named target.
    static bool isTempName(const QByteArray& name, const QByteArray& target);

    // "Die Datei „…“ kann nicht gespeichert werden." with the reason on a second line.
    static QString saveFailedText(const QString& path, const QString& reason);

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    void fail(int error);
    void discard();
    static QByteArray tempPrefix(const QByteArray& target);

    static constexpr const char* kTempInfix = ".zelkora-tmp-";
    static constexpr int kRandomDigits = 13; // a 64-bit number in base 36

    QString m_path;       // as given, for messages
    QByteArray m_target;  // the file that is replaced (a link is followed to its target)
    QByteArray m_temp;
    int m_fd = -1;
    int m_error = 0;
    bool m_direct = false; // an existing device or pipe, written in place
};

} // namespace zelkora
