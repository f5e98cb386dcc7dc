#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class LogFilePage;
}

// The "ファイルに記録" page: the record button, the log file's base path with a button that
// picks it, and the lines recorded since the last write to the file. Knows nothing of
// logging; the data log drives it.
class LogFilePage : public QWidget
{
    Q_OBJECT

public:
    // Position of this page among the data log pages.
    static constexpr int PageIndex = 4;

    explicit LogFilePage(QWidget *parent = nullptr);
    ~LogFilePage() override;

    // txtLogFile: the log file's path without ".txt".
    QString logFileBase() const;
    void setLogFileBase(const QString &base);

    // "記録停止" while recording, "記録の開始" otherwise.
    void setRecordingCaption(bool recording);
    QString startLoggingCaption() const;

    // Shows the text (lines introduced by CR LF), scrolled to its last line.
    void showLogData(const QString &text);
    QString shownLogData() const;

    // The record button and the file name take the keyboard only while their page is shown.
    void DataLogTab_Click(int selectedPage);

signals:
    void startLoggingClicked();
    void browseClicked();

private:
    std::unique_ptr<Ui::LogFilePage> m_ui;
    // The text last given to showLogData, as given.
    QString m_shown;
};
