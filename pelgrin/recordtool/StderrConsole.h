#pragma once

#include <QElapsedTimer>
#include <QString>

#include <cstdio>

// What the recorder says on standard error. Messages go out at once; the status line is
// rewritten in place on a terminal, while a pipe or the journal gets it as a whole line at
// most once a minute, so a recording of days leaves a readable log.
class StderrConsole
{
public:
    static constexpr qint64 PlainStatusMilliseconds = 60 * 1000;

    // `terminal` as isatty() says for `stream`, unless given.
    explicit StderrConsole(bool quiet, std::FILE *stream = stderr);
    StderrConsole(bool quiet, std::FILE *stream, bool terminal);

    // A failure or warning: shown even with --quiet.
    void error(const QString &text);
    // Progress worth a line (recording started, device back): not with --quiet.
    void notice(const QString &text);
    // The current state in one line.
    void status(const QString &text);
    // Leaves the status line so that what follows starts on a line of its own.
    void finish();

    bool terminal() const { return m_terminal; }

private:
    void clearStatus();
    void writeLine(const QString &text);

    bool m_quiet;
    std::FILE *m_stream;
    bool m_terminal;
    bool m_statusShown = false;
    QElapsedTimer m_sinceStatus;
};
