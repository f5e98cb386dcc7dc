#pragma once

#include <QByteArray>
#include <QString>

// gzip streams (.bdf.gz) in memory through zlib: whole files, since the readers want every
// byte at once anyway.
namespace Gzip {

// True when the bytes begin with the gzip magic.
bool isGzip(const QByteArray &bytes);
// False with a reason when the stream is damaged or cut short.
bool decompress(const QByteArray &compressed, QByteArray *out, QString *reason);
QByteArray compress(const QByteArray &plain);

} // namespace Gzip
