#pragma once

#include "metadata/MetadataRun.h"

#include <QDialog>
#include <atomic>
#include <memory>

class QThread;

namespace zelkora {

class ProgressLines;

// "Fortschrittsanzeige" of a metadata run: ExifTool reads the files on a worker thread (once per
// worker, with the whole list), the dialog shows each file as ExifTool reports it, and closes
// itself when the run has ended. The records are stored by the caller afterwards, on this
// thread. "Abbrechen" asks first; a cancelled run stores nothing.
class CDlgProgressMetadaten : public QDialog
{
    Q_OBJECT
public:
    CDlgProgressMetadaten(QString exiftool, MetadataParser::Mode mode, std::vector<MetadataParser::File> files, int jobs,
                          QWidget* parent = nullptr);
    ~CDlgProgressMetadaten() override;

    const MetadataRun::Outcome& outcome() const { return m_outcome; }
    bool isBusy() const { return m_busy; }
    QString actionLineText() const;
    QString descriptionLineText() const;

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void start();
    void fileReported(const QString& name, int index);
    void finished();

    QString m_exiftool;
    MetadataParser::Mode m_mode;
    std::vector<MetadataParser::File> m_files;
    int m_jobs;
    std::atomic<int> m_cancel{0};
    bool m_busy = false;
    bool m_started = false;
    MetadataRun::Outcome m_outcome;
    QThread* m_worker = nullptr;
    ProgressLines* m_lines;
};

} // namespace zelkora
