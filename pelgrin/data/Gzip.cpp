/*
 * Converts whole in-memory buffers to and from gzip through zlib's streaming calls. Both
 * directions hand input to zlib in pieces no longer than the largest uInt, since zlib counts
 * lengths in that type. Output goes through one scratch buffer of kPiece bytes, whose filled part
 * is appended to the result after each pass. decompress gives a translated reason when it fails;
 * compress reports nothing.
 */
#include "Gzip.h"

#include <QCoreApplication>

#include <zlib.h>

#include <limits>

namespace {

constexpr int kGzipWindow = 15 + 16; // zlib's way of asking for a gzip header and trailer
// Size of the output scratch buffer: larger output just takes more passes of the loop.
constexpr qsizetype kPiece = 1 << 20;

} // namespace

namespace Gzip {

bool isGzip(const QByteArray &bytes)
{
    return bytes.size() >= 2 && uchar(bytes.at(0)) == 0x1f && uchar(bytes.at(1)) == 0x8b;
}

bool decompress(const QByteArray &compressed, QByteArray *out, QString *reason)
{
    z_stream stream{};
    if (inflateInit2(&stream, kGzipWindow) != Z_OK) {
        *reason = QCoreApplication::translate("Gzip", "展開を始められません。");
        return false;
    }
    out->clear();
    const auto *input = reinterpret_cast<const Bytef *>(compressed.constData());
    qsizetype offset = 0;
    int status = Z_OK;
    QByteArray piece(kPiece, Qt::Uninitialized);
    while (status != Z_STREAM_END) {
        // New input is handed over only once zlib has used up the previous piece.
        if (stream.avail_in == 0 && offset < compressed.size()) {
            const qsizetype chunk =
                std::min<qsizetype>(compressed.size() - offset, std::numeric_limits<uInt>::max());
            stream.next_in = const_cast<Bytef *>(input + offset);
            stream.avail_in = uInt(chunk);
            offset += chunk;
        }
        stream.next_out = reinterpret_cast<Bytef *>(piece.data());
        stream.avail_out = uInt(piece.size());
        status = inflate(&stream, Z_NO_FLUSH);
        // Any status other than progress or stream end counts as damage; the stream is freed
        // before returning.
        if (status != Z_OK && status != Z_STREAM_END) {
            inflateEnd(&stream);
            *reason = QCoreApplication::translate("Gzip", "圧縮されたデータが壊れています。");
            return false;
        }
        out->append(piece.constData(), piece.size() - qsizetype(stream.avail_out));
        // Room left in the output while all input is consumed means zlib stopped only for want of
        // input: the stream ended before its trailer.
        if (status == Z_OK && stream.avail_in == 0 && offset >= compressed.size() &&
            stream.avail_out != 0) {
            inflateEnd(&stream);
            *reason = QCoreApplication::translate("Gzip", "圧縮されたデータが途中で切れています。");
            return false;
        }
    }
    inflateEnd(&stream);
    return true;
}

QByteArray compress(const QByteArray &plain)
{
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY);
    QByteArray out;
    QByteArray piece(kPiece, Qt::Uninitialized);
    qsizetype offset = 0;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        if (stream.avail_in == 0 && offset < plain.size()) {
            const qsizetype chunk =
                std::min<qsizetype>(plain.size() - offset, std::numeric_limits<uInt>::max());
            stream.next_in =
                const_cast<Bytef *>(reinterpret_cast<const Bytef *>(plain.constData() + offset));
            stream.avail_in = uInt(chunk);
            offset += chunk;
        }
        stream.next_out = reinterpret_cast<Bytef *>(piece.data());
        stream.avail_out = uInt(piece.size());
        // Z_FINISH starts once the last input piece is handed over; deflate then keeps filling
        // pieces until it returns Z_STREAM_END.
        status = deflate(&stream, offset >= plain.size() ? Z_FINISH : Z_NO_FLUSH);
        out.append(piece.constData(), piece.size() - qsizetype(stream.avail_out));
    }
    deflateEnd(&stream);
    return out;
}

} // namespace Gzip
