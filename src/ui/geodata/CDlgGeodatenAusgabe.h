#pragma once

#include <QDialog>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace zelkora {

class CListData;
class JobThread;
class SettingsStore;

// "GPX-Dateien schreiben": the output folder, the track colour and the additional part of the
// file names; "Start" writes the GPX file of every marked row with geodata and can be pressed
// again.
class CDlgGeodatenAusgabe : public QDialog
{
    Q_OBJECT
public:
    CDlgGeodatenAusgabe(SettingsStore& settings, std::vector<CListData*> entries, QWidget* parent = nullptr);
    // A run still writing stops after the file in progress.
    ~CDlgGeodatenAusgabe() override;

    QLineEdit* folderEdit() const { return m_folder; }
    QLineEdit* suffixEdit() const { return m_suffix; }
    QComboBox* colourBox() const { return m_colour; }
    QString counterText() const;
    QString outputText() const;
    // Writes the files on a worker; the bar and the names follow it.
    void start();
    bool isWriting() const;
    // Waits until the files of a run are written (and the run's message shown).
    void waitForRun();
    // "..." beside the folder: a folder chosen in the file dialog.
    void browse();
    // Closing while files are written stops after the file in progress.
    void reject() override;

private:
    SettingsStore& m_settings;
    std::vector<CListData*> m_entries;
    QLineEdit* m_folder;
    QComboBox* m_colour;
    QLineEdit* m_suffix;
    QLabel* m_output;
    QProgressBar* m_progress;
    QLabel* m_counter;
    QPushButton* m_start;
    std::unique_ptr<JobThread> m_run;
};

} // namespace zelkora
