#include "LogFilePage.h"

#include "LogFormat.h"

#include "ui_LogFilePage.h"

#include <QFontDatabase>
#include <QTextCursor>

LogFilePage::LogFilePage(QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::LogFilePage>())
{
    m_ui->setupUi(this);
    // Columns of numbers line up only in a fixed-width font.
    m_ui->txtLogData->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_ui->txtLogFile->setText(LogFormat::DefaultBase());
    setTabOrder(m_ui->cmdStartLogging, m_ui->txtLogFile);
    setTabOrder(m_ui->txtLogFile, m_ui->cmdBrowseLogFile);
    DataLogTab_Click(0);

    connect(m_ui->cmdStartLogging, &QPushButton::clicked, this, &LogFilePage::startLoggingClicked);
    connect(m_ui->cmdBrowseLogFile, &QToolButton::clicked, this, &LogFilePage::browseClicked);
}

LogFilePage::~LogFilePage() = default;

QString LogFilePage::logFileBase() const
{
    return m_ui->txtLogFile->text();
}

void LogFilePage::setLogFileBase(const QString &base)
{
    m_ui->txtLogFile->setText(base);
}

void LogFilePage::setRecordingCaption(bool recording)
{
    m_ui->cmdStartLogging->setText(recording ? tr("記録停止") : tr("記録の開始"));
}

QString LogFilePage::startLoggingCaption() const
{
    return m_ui->cmdStartLogging->text();
}

void LogFilePage::showLogData(const QString &text)
{
    // Usually one line was added: laying out only that line keeps the fastest mode fast,
    // where setting the whole text again at every sample cost more than the rest of it.
    const bool grown = !m_shown.isEmpty() && text.startsWith(m_shown);
    QString added = grown ? text.mid(m_shown.size()) : text;
    added.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (grown) {
        QTextCursor end(m_ui->txtLogData->document());
        end.movePosition(QTextCursor::End);
        end.insertText(added);
    } else {
        m_ui->txtLogData->setPlainText(added);
    }
    m_shown = text;
    // The newest line in view, from its time stamp on: the caret goes to the start of the
    // last line, so the box neither scrolls sideways to the end of a long line nor paints
    // everything in the highlight colour, as selecting the whole text would.
    m_ui->txtLogData->moveCursor(QTextCursor::End);
    m_ui->txtLogData->moveCursor(QTextCursor::StartOfLine);
    m_ui->txtLogData->ensureCursorVisible();
}

QString LogFilePage::shownLogData() const
{
    return m_ui->txtLogData->toPlainText();
}

void LogFilePage::DataLogTab_Click(int selectedPage)
{
    const Qt::FocusPolicy policy = selectedPage == PageIndex ? Qt::StrongFocus : Qt::ClickFocus;
    m_ui->cmdStartLogging->setFocusPolicy(policy);
    m_ui->txtLogFile->setFocusPolicy(policy);
    m_ui->cmdBrowseLogFile->setFocusPolicy(policy);
}
