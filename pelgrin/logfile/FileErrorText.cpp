#include "FileErrorText.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstring>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("FileErrorText", text);
}

} // namespace

namespace FileErrorText {

QString noSpace()
{
    return tr("ディスクの空き容量がありません。");
}

QString fromErrno(int errorNumber)
{
    switch (errorNumber) {
    case ENOSPC:
        return noSpace();
#ifdef EDQUOT
    case EDQUOT:
        return tr("ディスクの使用量が割り当ての上限に達しました。");
#endif
    case EROFS:
        return tr("読み取り専用のディスクです。");
    case EACCES:
    case EPERM:
        return tr("アクセス権がありません。");
    case EIO:
        return tr("ディスクの読み書きでエラーが起きました (入出力エラー)。");
    case EFBIG:
        return tr("ファイルが大きすぎます。");
    case ENOENT:
        return tr("ファイルまたはフォルダがありません。");
    default:
        break;
    }
    // The system's own words, with the number for anyone who has to look it up.
    return tr("%1 (エラー番号 %2)")
        .arg(QString::fromLocal8Bit(std::strerror(errorNumber)))
        .arg(errorNumber);
}

QString fromDevice(const QFileDevice &file)
{
    // Qt marks a write refused for want of space as a resource error.
    if (file.error() == QFileDevice::ResourceError)
        return noSpace();
    const QString text = file.errorString();
    // A device without a recorded reason reports Qt's "Unknown error".
    if (file.error() == QFileDevice::NoError || text.isEmpty() || text == QFile().errorString())
        return tr("ファイルを書き込めませんでした (システムが理由を返しませんでした)。");
    return text;
}

} // namespace FileErrorText
