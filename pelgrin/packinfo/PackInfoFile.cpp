/*
 * Writes and reads the one-record pack information file. Encode refuses the whole record at the
 * first text holding a double quote or a character Shift_JIS cannot encode. Otherwise it quotes
 * each text into its field, leaves the other fields at 0 and encodes the joined record with CR LF.
 * Read decodes every byte and lets FieldScanner split the text into fields across any number of
 * records. It then takes the texts from the last whole record.
 */
#include "PackInfoFile.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

constexpr const char *kEncoding = "Shift_JIS";

// Field numbers (from 0) of the file for each text, in PackInfo order. txtScaler is written
// to fields 11 and 12 and read from 12, the later one.
constexpr std::array<qsizetype, PackInfo::FieldCount> kFileField = {2, 3, 4,  5,  6, 7,
                                                                    8, 9, 10, 12, 13};
constexpr qsizetype kFirstScalerField = 11;

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

bool isLineEnd(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

QString trimmedBlanks(QStringView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.mid(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text.toString();
}

// The first character of text (a whole surrogate pair) that the encoding lacks.
QString firstUnwritable(const QString &text)
{
    for (qsizetype i = 0; i < text.size();) {
        // A high surrogate with a character after it is tested together with that character, so a
        // character outside the basic plane is judged and reported whole. A lone surrogate at the
        // end is tested alone.
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        // A new encoder for each character, so an error flag raised by an earlier character cannot
        // mark a later one.
        QStringEncoder encoder(kEncoding);
        const QByteArray bytes = encoder.encode(character);
        if (encoder.hasError() || bytes.isEmpty())
            return character;
        i += length;
    }
    return {};
}

class FieldScanner
{
public:
    explicit FieldScanner(const QString &text) : m_text(text) {}

    QStringList fields()
    {
        QStringList result;
        skipBlanksAndLineEnds();
        while (!atEnd()) {
            result << nextField();
            if (atEnd())
                break;
            // The field stopped at a line end, so blanks and further line ends are skipped. Blank
            // lines therefore add no field, and no comma is needed between records.
            if (m_text.at(m_pos) != QLatin1Char(',')) {
                skipBlanksAndLineEnds();
                continue;
            }
            // A comma is always followed by a field, even an empty one at the end.
            ++m_pos;
            // For example, "a," gives two fields: "a" and an empty one.
            if (atEnd())
                result << QString();
        }
        return result;
    }

private:
    bool atEnd() const { return m_pos >= m_text.size(); }
    bool atSeparator() const
    {
        const QChar c = m_text.at(m_pos);
        return c == QLatin1Char(',') || isLineEnd(c);
    }

    void skipBlanksAndLineEnds()
    {
        while (!atEnd() && (isBlank(m_text.at(m_pos)) || isLineEnd(m_text.at(m_pos))))
            ++m_pos;
    }

    QString nextField()
    {
        while (!atEnd() && isBlank(m_text.at(m_pos)))
            ++m_pos;
        if (!atEnd() && m_text.at(m_pos) == QLatin1Char('"'))
            return quotedField();
        const qsizetype start = m_pos;
        while (!atEnd() && !atSeparator())
            ++m_pos;
        return trimmedBlanks(QStringView(m_text).mid(start, m_pos - start));
    }

    QString quotedField()
    {
        const qsizetype start = ++m_pos;
        // Without a closing quote the field runs to the end of the text, and commas and line ends
        // inside it stay part of it.
        while (!atEnd() && m_text.at(m_pos) != QLatin1Char('"'))
            ++m_pos;
        const QString field = m_text.mid(start, m_pos - start);
        while (!atEnd() && !atSeparator())
            ++m_pos;
        return field;
    }

    // Held by reference, so the scanner must not outlive the text it was given.
    const QString &m_text;
    qsizetype m_pos = 0;
};

} // namespace

namespace PackInfoFile {

Encoded Encode(const PackInfo &info)
{
    Encoded result;
    QStringEncoder encoder(kEncoding);
    if (!encoder.isValid()) {
        result.converterMissing = true;
        return result;
    }
    for (std::size_t i = 0; i < PackInfo::FieldCount; ++i) {
        const QString &text = info.texts.at(i);
        const QString character = firstUnwritable(text);
        const qsizetype quote = text.indexOf(QLatin1Char('"'));
        const qsizetype unwritableAt = character.isEmpty() ? -1 : text.indexOf(character);
        if (quote < 0 && unwritableAt < 0)
            continue;
        result.unwritable = static_cast<PackInfo::Field>(i);
        // The earlier of the two is named: it is the first one the user meets in the text.
        if (quote >= 0 && (unwritableAt < 0 || quote < unwritableAt)) {
            result.character = QStringLiteral("\"");
            result.refusal = Encoded::Refusal::Quote;
        } else {
            result.character = character;
            result.refusal = Encoded::Refusal::NotInShiftJis;
        }
        return result;
    }
    // Fields 0 and 1, which no text maps to, stay an unquoted 0.
    QStringList fields(kFieldCount, QStringLiteral("0"));
    auto quoted = [](const QString &text) { return QLatin1Char('"') + text + QLatin1Char('"'); };
    for (std::size_t i = 0; i < PackInfo::FieldCount; ++i)
        fields[kFileField.at(i)] = quoted(info.texts.at(i));
    fields[kFirstScalerField] = quoted(info[PackInfo::txtScaler]);
    result.bytes = encoder.encode(fields.join(QLatin1Char(',')) + QStringLiteral("\r\n"));
    return result;
}

QStringList SplitFields(const QString &text)
{
    return FieldScanner(text).fields();
}

ReadResult Read(const QByteArray &bytes)
{
    ReadResult result;
    QStringDecoder decoder(kEncoding);
    if (!decoder.isValid()) {
        result.status = ReadResult::Status::ConverterMissing;
        return result;
    }
    const QStringList fields = SplitFields(decoder.decode(bytes));
    // For example, 15 fields (one record plus a stray field) are refused rather than read with
    // shifted fields.
    if (fields.size() % kFieldCount != 0) {
        result.status = ReadResult::Status::ShortRecord;
        return result;
    }
    // No fields at all, as in an empty file, still counts as Loaded, with every text empty.
    if (fields.isEmpty())
        return result;
    // With 28 fields (two records) lastRecord is 14, and the first text comes from field 16.
    const qsizetype lastRecord = fields.size() - kFieldCount;
    for (std::size_t i = 0; i < PackInfo::FieldCount; ++i)
        result.info.texts.at(i) = fields.at(lastRecord + kFileField.at(i));
    return result;
}

} // namespace PackInfoFile
