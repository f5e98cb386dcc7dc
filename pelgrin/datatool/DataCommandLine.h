#pragma once

#include "CurveCsv.h"
#include "CurveSettings.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class QCommandLineOption;
class QCommandLineParser;

// The command line of pelgrin-data: a subcommand, its files and its options. Every value is
// checked here, before a file is touched, so a mistyped command ends at once with exit status
// 2 and a message saying what is wrong.
class DataCommandLine
{
public:
    enum class Action
    {
        Run,
        ShowHelp,
        ShowVersion,
        Refuse
    };
    enum class Command
    {
        Info,
        Convert,
        Cycles,
        Curves,
        Compare,
        Report,
        Stats
    };

    static constexpr int UsageExitCode = 2;

    static DataCommandLine parse(const QStringList &arguments);
    // The subcommands by name, in the order the help lists them.
    static const QStringList &commandNames();

    Action action() const { return m_action; }
    const QString &output() const { return m_output; }
    int exitCode() const { return m_action == Action::Refuse ? UsageExitCode : 0; }

    Command command() const { return m_command; }
    const QStringList &files() const { return m_files; }
    // convert, report: the file to write; cycles, curves and compare: the CSV file, empty for a
    // table on standard output.
    const QString &target() const { return m_target; }
    double thresholdMa() const { return m_thresholdMa; }
    double minimumSeconds() const { return m_minimumSeconds; }
    // compare: the cells in series of a pack to match them into, 0 for no matching; the
    // tolerances in percent.
    int matchSeries() const { return m_matchSeries; }
    double capacityTolerancePercent() const { return m_capacityTolerance; }
    double resistanceTolerancePercent() const { return m_resistanceTolerance; }
    // A column mapping profile (JSON) for a table no layout knows.
    const QString &mappingFile() const { return m_mappingFile; }
    // stats: the two times as typed.
    const QString &from() const { return m_from; }
    const QString &to() const { return m_to; }
    // The date of a Pelgrin log's first day, given instead of the file's modification date.
    const std::optional<QString> &date() const { return m_date; }
    // report: the user's fields.
    const QString &title() const { return m_title; }
    const QString &cell() const { return m_cell; }
    const QString &operatorName() const { return m_operator; }
    const QString &note() const { return m_note; }
    // report written as PDF (needs Qt Gui, loaded only then).
    bool writesPdf() const;

    // curves: the phase, the cycles (empty: all), the curve written with --csv, the peak
    // table's file (empty: none), the bin and the smoothing in volts.
    CurvePhase curvePhase() const { return m_curvePhase; }
    const std::vector<int> &cycleList() const { return m_cycleList; }
    CurveCsv::Kind curveKind() const { return m_curveKind; }
    const QString &peaksTarget() const { return m_peaksTarget; }
    double binVolts() const { return m_binVolts; }
    double fwhmVolts() const { return m_fwhmVolts; }

private:
    void refuse(const QString &problem);
    bool parseMatching(const QCommandLineParser &parser, const QCommandLineOption &match,
                       const QCommandLineOption &capacity, const QCommandLineOption &resistance);
    bool parseCurves(const QCommandLineParser &parser);

    Action m_action = Action::Run;
    QString m_output;
    QString m_program;
    Command m_command = Command::Info;
    QStringList m_files;
    QString m_target;
    double m_thresholdMa = 5.0;
    double m_minimumSeconds = 30.0;
    QString m_mappingFile;
    int m_matchSeries = 0;
    double m_capacityTolerance = 2.0;
    double m_resistanceTolerance = 10.0;
    std::optional<QString> m_date;
    QString m_title;
    QString m_cell;
    QString m_operator;
    QString m_note;
    QString m_from;
    QString m_to;
    CurvePhase m_curvePhase = CurvePhase::Discharge;
    std::vector<int> m_cycleList;
    CurveCsv::Kind m_curveKind = CurveCsv::Kind::IncrementalCapacity;
    QString m_peaksTarget;
    double m_binVolts = 0.005;
    double m_fwhmVolts = 0.015;
};
