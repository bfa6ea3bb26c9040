#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

namespace zelkora {

// The inside of a "Fortschrittsanzeige": the action line, the description line (the file, elided
// in the middle), the bar and the percentage.
class ProgressLines : public QWidget
{
    Q_OBJECT
public:
    explicit ProgressLines(QWidget* parent = nullptr);

    void setAction(const QString& text);
    void setDescription(const QString& text);
    // The bar at current of total and "n%" (0 when total is 0).
    void setProgress(int current, int total);

    QString actionText() const;
    QString descriptionText() const;
    QString percentText() const;

private:
    QLabel* m_action;
    QLabel* m_description;
    QProgressBar* m_bar;
    QLabel* m_percent;
};

} // namespace zelkora
