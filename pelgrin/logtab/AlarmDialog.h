#pragma once

#include "Alarm.h"

#include <QDialog>

class QCheckBox;
class QTableWidget;

// "アラーム": the list of alarm conditions, each with its quantity, comparison, threshold,
// hold time and actions, and the switch that turns all of them on or off.
class AlarmDialog : public QDialog
{
    Q_OBJECT

public:
    enum Column
    {
        QuantityColumn,
        ComparisonColumn,
        ThresholdColumn,
        HoldColumn,
        NoticeColumn,
        DesktopColumn,
        SoundColumn,
        StopColumn,
        ColumnCount
    };

    explicit AlarmDialog(QWidget *parent = nullptr);

    void setList(const AlarmList &list);
    AlarmList list() const;

    // Adds a row: the cutoff alarm most tests start from, shown in the main window.
    void addAlarm(const Alarm &alarm = defaultAlarm());
    void removeSelected();
    QTableWidget &table() { return *m_table; }

    static Alarm defaultAlarm();

private:
    void updateRow(int row);
    Alarm alarmAt(int row) const;

    QCheckBox *m_enabled;
    QTableWidget *m_table;
};
