/*
 * Reads a recording's events CSV into a ReportTable of four columns. pathFor derives the name from
 * the first log file, read loads the file whole as UTF-8 and splits it into lines, and fields
 * parses each line. A missing, oversized or unreadable file gives a table with no rows whose
 * emptyText says why.
 */
#include "EventsTable.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("EventsTable", text);
}

// Files above 16 MiB are refused before reading.
constexpr qint64 kLargestFile = 16 * 1024 * 1024;

} // namespace

QString EventsTable::pathFor(const QStringList &files)
{
    if (files.isEmpty())
        return {};
    QString base = files.first();
    if (base.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
        base.chop(4);
    return base + QStringLiteral(".events.csv");
}

QStringList EventsTable::fields(const QString &line)
{
    QStringList out;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            // Inside quotes a doubled quote stands for one literal quote, while a lone quote ends
            // quoting; text after it stays in the same field.
            if (c == QLatin1Char('"') && i + 1 < line.size() &&
                line.at(i + 1) == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            out.append(field);
            field.clear();
        } else {
            field += c;
        }
    }
    // Appended after the loop, so an empty line gives one empty field and a trailing comma gives
    // an empty last field.
    out.append(field);
    return out;
}

ReportTable EventsTable::read(const QStringList &files)
{
    ReportTable table;
    table.title = tr("発生したアラーム");
    table.headers = QStringList{tr("時刻"), tr("条件"), tr("値"), tr("動作")};
    const QString path = pathFor(files);
    QFile file(path);
    if (path.isEmpty() || !file.exists()) {
        table.emptyText = tr("イベントファイルはありません。");
        return table;
    }
    if (file.size() > kLargestFile || !file.open(QIODevice::ReadOnly)) {
        table.emptyText =
            tr("イベントファイル「%1」を読めません。").arg(QFileInfo(path).fileName());
        return table;
    }
    QString text = QString::fromUtf8(file.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    // The first line is the header.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines.at(i).trimmed().isEmpty())
            continue;
        QStringList row = fields(lines.at(i));
        // Short rows are padded and long rows cut, so each row has exactly as many cells as there
        // are headers.
        while (row.size() < table.headers.size())
            row.append(QString());
        table.rows.push_back(row.mid(0, table.headers.size()));
    }
    table.notes.append(tr("イベントファイル: %1").arg(QFileInfo(path).fileName()));
    table.emptyText = tr("アラームは発生していません。");
    return table;
}
