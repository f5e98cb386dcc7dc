#pragma once

#include "ColumnMapping.h"

#include <QString>

#include <optional>
#include <string_view>

// Which program wrote a file, decided by its content (the name alone says little: every
// cycler writes .csv or .txt), and the column mapping that reads it.
class FileFormat
{
public:
    enum class Kind
    {
        PelgrinLog, // our own log, read by LogReader
        Bdf,
        Arbin,
        Neware,
        BioLogic,
        Maccor,
        Table, // some other delimited text: it needs a mapping from the user
        Unknown
    };

    struct Detected
    {
        Kind kind = Kind::Unknown;
        ColumnMapping mapping;
        // A problem found while deciding (a BDF column in a wrong unit): reading stops there.
        QString error;
        // The local clock time of the test's start where only the header gives it (EC-Lab's
        // "Acquisition started on"), as seconds since 1970 of the local calendar.
        std::optional<double> startClock;
    };

    // `head`: the file's first bytes (a few ten kilobytes are plenty), already unpacked.
    static Detected detect(std::string_view head, const QString &fileName);

    // "Battery Data Format", "Arbin", ...; for messages and `pelgrin-data info`.
    static QString name(Kind kind);
    // The most likely field delimiter of a line: tab, semicolon or comma.
    static char guessDelimiter(std::string_view line);

private:
    static bool arbin(const QStringList &header, ColumnMapping *m);
    static bool neware(std::string_view head, ColumnMapping *m);
    static bool biologic(std::string_view head, Detected *d);
    static bool maccor(std::string_view head, ColumnMapping *m);
};
