#pragma once

#include <QFrame>

class QListWidget;
class QPushButton;

// The alarms' notice at the top of the main window: the alarms that fired, newest first,
// with their time, condition and value. It never takes the focus nor waits for an answer,
// so the refresh and the recording go on while it is shown; "閉じる" empties and hides it.
class AlarmNoticeBar : public QFrame
{
    Q_OBJECT

public:
    // The oldest lines go beyond this; a night of alarms stays readable.
    static constexpr int MaxLines = 200;

    explicit AlarmNoticeBar(QWidget *parent = nullptr);

    void addNotice(const QString &text);
    QStringList notices() const;
    void dismiss();

private:
    QListWidget *m_list;
    QPushButton *m_close;
};
