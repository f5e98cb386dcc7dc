#pragma once

#include "PackInfo.h"

#include <QByteArray>
#include <QStringList>

#include <optional>

// The one-record pack information file: 14 comma-separated fields in Shift_JIS, the record
// ended by CR LF. Fields 1 and 2 hold 0, field 13 repeats txtScaler.
namespace PackInfoFile {

constexpr qsizetype kFieldCount = 14;
// Larger files are refused unread: a real one is a few hundred bytes.
constexpr qint64 kLargestFile = 1024 * 1024;

struct Encoded
{
    enum class Refusal
    {
        None,
        NotInShiftJis, // the character has no Shift_JIS code
        Quote          // the character ends a quoted field, so the file could not be read back
    };
    QByteArray bytes; // empty unless every text could be written
    // The first text with a character the file cannot hold, that character and why.
    std::optional<PackInfo::Field> unwritable;
    QString character;
    Refusal refusal = Refusal::None;
    bool converterMissing = false;
};

// Texts are quoted. The format has no way to escape a double quote inside a text, so a text
// holding one is refused, like a character that Shift_JIS lacks.
Encoded Encode(const PackInfo &info);

// Fields end at a comma or a line end (CR LF, LF or CR); blank lines hold no field. A quoted
// field runs to the next double quote and may hold commas, whatever follows its closing
// quote up to the next separator is dropped; an unquoted field loses surrounding blanks.
QStringList SplitFields(const QString &text);

struct ReadResult
{
    enum class Status
    {
        Loaded,
        ShortRecord, // the fields do not fill whole records of 14
        ConverterMissing
    };
    Status status = Status::Loaded;
    PackInfo info; // every text empty for a file without a record
};

// Bytes that are not Shift_JIS become substitute characters; the last whole record wins.
ReadResult Read(const QByteArray &bytes);

} // namespace PackInfoFile
