#pragma once

#include "Phase.h"

#include <QGroupBox>

#include <optional>

class QLabel;

// "現在の状態" on the "データ記録" page: the phase the cell is in (充電 / 放電 / 休止), since
// when, its charge and energy so far, and the totals of the phase before; and whether the
// alarms are on. Shown whether or not a file is being written.
class RunningPhasePanel : public QGroupBox
{
    Q_OBJECT

public:
    explicit RunningPhasePanel(QWidget *parent = nullptr);

    void showPhases(const std::optional<Phase> &current, const std::optional<Phase> &previous);
    void showAlarmSummary(bool enabled, int count);

    QString phaseText() const;
    QString previousText() const;
    QString alarmText() const;

signals:
    void alarmsClicked();

private:
    QLabel *m_phase;
    QLabel *m_previous;
    QLabel *m_alarms;
};
