#pragma once

#include <QString>
#include <QStringList>

#include <cstdio>
#include <vector>

// What every pelgrin-data command writes to the terminal: text to standard output as it
// comes, a problem on standard error after the program's name, a table in aligned columns.
class ToolOutput
{
public:
    static void print(std::FILE *out, const QString &text);
    // "pelgrin-data: <text>" on its own line.
    static void fail(std::FILE *err, const QString &text);
    // Columns padded to their widest cell, two blanks apart; no blanks at a line's end.
    static QString aligned(const std::vector<QStringList> &rows);
};
