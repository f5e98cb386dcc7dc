/*
 * Writes the recorder's errors, notices and status to a stdio stream, flushing after each message.
 * On a terminal, status overwrites one line, and m_statusShown records that the line is still
 * open, so error and notice clear it first and finish closes it with a newline. Elsewhere status
 * lines go out whole, spaced by m_sinceStatus.
 */
#include "StderrConsole.h"

#include <unistd.h>

StderrConsole::StderrConsole(bool quiet, std::FILE *stream)
    : StderrConsole(quiet, stream, isatty(fileno(stream)) == 1)
{
}

StderrConsole::StderrConsole(bool quiet, std::FILE *stream, bool terminal)
    : m_quiet(quiet), m_stream(stream), m_terminal(terminal)
{
    // Started here, so the first plain status line also waits a full minute after construction.
    m_sinceStatus.start();
}

void StderrConsole::error(const QString &text)
{
    clearStatus();
    writeLine(text);
}

void StderrConsole::notice(const QString &text)
{
    if (m_quiet)
        return;
    clearStatus();
    writeLine(text);
}

void StderrConsole::status(const QString &text)
{
    if (m_quiet)
        return;
    if (m_terminal) {
        // Back to the line's start, the new text, then erase what a longer one left.
        std::fputs(("\r" + text + QStringLiteral("\x1b[K")).toLocal8Bit().constData(), m_stream);
        std::fflush(m_stream);
        m_statusShown = true;
        return;
    }
    if (m_sinceStatus.elapsed() < PlainStatusMilliseconds)
        return;
    m_sinceStatus.restart();
    writeLine(text);
}

void StderrConsole::finish()
{
    if (!m_statusShown)
        return;
    std::fputs("\n", m_stream);
    std::fflush(m_stream);
    m_statusShown = false;
}

void StderrConsole::clearStatus()
{
    if (!m_statusShown)
        return;
    // Unlike finish, this writes no newline and no flush: the message that follows starts at the
    // cleared line's start, and writeLine flushes.
    std::fputs("\r\x1b[K", m_stream);
    m_statusShown = false;
}

void StderrConsole::writeLine(const QString &text)
{
    QString line = text;
    // Messages shared with the window break lines the Windows way.
    line.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    std::fputs((line + QLatin1Char('\n')).toLocal8Bit().constData(), m_stream);
    std::fflush(m_stream);
}
