#include "SamplePrinter.h"

namespace {

QStringList fieldsOf(const QString &logLine)
{
    return logLine.trimmed().split(QLatin1Char('\t'));
}

// A string in JSON quotes. The stamps hold digits, colons and points only; anything else
// is escaped all the same.
QString jsonString(QString text)
{
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The values as the file writes them ("1.235", "-12.346"), which are JSON numbers already:
// no detour through binary floating point that could change a digit.
QString jsonLine(const QStringList &fields)
{
    const QStringList &names = SamplePrinter::columnNames();
    QString line = QStringLiteral("{\"%1\":%2").arg(names.at(0), jsonString(fields.value(0)));
    for (qsizetype i = 1; i < names.size(); ++i)
        line +=
            QStringLiteral(",\"%1\":%2").arg(names.at(i), fields.value(i, QStringLiteral("null")));
    return line + QLatin1Char('}');
}

} // namespace

const QStringList &SamplePrinter::columnNames()
{
    static const QStringList names = {QStringLiteral("time"), QStringLiteral("voltage_V"),
                                      QStringLiteral("current_mA"), QStringLiteral("temperature_C"),
                                      QStringLiteral("charge_mAh")};
    return names;
}

SamplePrinter::SamplePrinter(RecordOptions::Print format, std::FILE *stream)
    : m_format(format), m_stream(stream)
{
}

QString SamplePrinter::formatted(RecordOptions::Print format, const QString &logLine)
{
    const QStringList fields = fieldsOf(logLine);
    if (format == RecordOptions::Print::Jsonl)
        return jsonLine(fields);
    return fields.join(QLatin1Char(','));
}

void SamplePrinter::print(const QString &logLine)
{
    if (m_format == RecordOptions::Print::None || m_failed)
        return;
    if (m_format == RecordOptions::Print::Csv && !m_headerWritten) {
        std::fputs((columnNames().join(QLatin1Char(',')) + QLatin1Char('\n')).toUtf8().constData(),
                   m_stream);
        m_headerWritten = true;
    }
    std::fputs((formatted(m_format, logLine) + QLatin1Char('\n')).toUtf8().constData(), m_stream);
    // A reader at the pipe's other end sees each sample as it is taken.
    if (std::fflush(m_stream) != 0 || std::ferror(m_stream) != 0)
        m_failed = true;
}
