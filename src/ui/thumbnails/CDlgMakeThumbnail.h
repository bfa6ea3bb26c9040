#pragma once

#include <QDialog>
#include <QSize>
#include <atomic>
#include <vector>

class QLabel;
class QThread;

namespace zelkora {

class Broadcaster;
class CListData;
class CVlcLibrary;
class CZelkoraDoc;
class ProgressLines;

// "Fortschrittsanzeige - Miniaturbilder bilden": takes a thumbnail of each marked file, one
// after another, on a worker thread with a libvlc instance per file, while the main window
// stays usable. The worker gets paths and gives back pictures; each picture is stored here, on
// the window's thread, and only into an entry that is still in the project with that path.
class CDlgMakeThumbnail : public QDialog
{
    Q_OBJECT
public:
    struct Options
    {
        QSize size{80, 45};
        bool noDisplay = false;
        bool noSound = true;
    };

    CDlgMakeThumbnail(CVlcLibrary& library, CZelkoraDoc& doc, Broadcaster* broadcaster,
                      std::vector<CListData*> entries, const Options& options, QWidget* parent = nullptr);
    ~CDlgMakeThumbnail() override;

    // Starts the run (the window shows first).
    void start();
    bool isRunning() const { return m_worker != nullptr; }
    QString counterText() const;
    int stored() const { return m_stored; }

    // "Abbrechen": asks first; the file being read is finished.
    void reject() override;

Q_SIGNALS:
    // A file is being read now (the worker has passed the cancel check for it).
    void fileBegun(int index);
    // After each file, stored or not.
    void fileDone(int index);
    void finished();

private:
    void fileStarted(int index);
    void store(int index, const QByteArray& jpeg);

    CVlcLibrary& m_library;
    CZelkoraDoc& m_doc;
    Broadcaster* m_broadcaster;
    std::vector<CListData*> m_entries;
    std::vector<QString> m_paths;
    Options m_options;
    std::atomic<int> m_cancel{0};
    QThread* m_worker = nullptr;
    QWidget* m_picture;
    QLabel* m_counter;
    ProgressLines* m_lines;
    int m_stored = 0;
};

} // namespace zelkora
