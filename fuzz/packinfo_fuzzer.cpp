// Arbitrary bytes as a pack information file. Besides the sanitizers it checks that a
// result is whole: a loaded record without double quotes in its texts, written again and
// read back, gives the same texts.
#include "PackInfoFile.h"

#include <cstddef>
#include <cstdint>

namespace {

void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const PackInfoFile::ReadResult result = PackInfoFile::Read(bytes);
    require(result.status != PackInfoFile::ReadResult::Status::ConverterMissing);
    if (result.status == PackInfoFile::ReadResult::Status::ShortRecord)
        return 0;
    for (const QString &text : result.info.texts)
        require(text.size() <= static_cast<qsizetype>(size));
    // An unquoted field may hold a double quote, which the written form cannot carry.
    for (const QString &text : result.info.texts) {
        if (text.contains(QLatin1Char('"')))
            return 0;
    }
    const PackInfoFile::Encoded written = PackInfoFile::Encode(result.info);
    if (written.unwritable)
        return 0;
    const PackInfoFile::ReadResult again = PackInfoFile::Read(written.bytes);
    require(again.status == PackInfoFile::ReadResult::Status::Loaded);
    require(again.info == result.info);
    return 0;
}
