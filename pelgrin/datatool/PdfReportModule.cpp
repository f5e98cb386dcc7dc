/*
 * Loads the PDF library and resolves its two entry points by name. application() and writer() call
 * through these pointers, so they need load() to have returned true first.
 */
#include "PdfReportModule.h"

#include "LibraryLocator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

bool PdfReportModule::load(QString *reason)
{
    // Beside the program in the build tree, in the installation's private folder
    // (lib/<triplet>/pelgrin) once installed.
    QString file = QString::fromLatin1(FileName);
    for (const QString &folder : LibraryLocator::programFolders())
        for (const QString &inside : {QString(), QStringLiteral("pelgrin")}) {
            const QString path = QDir(QDir(folder).filePath(inside)).filePath(file);
            // Candidates are tried in the build folder, then in its pelgrin subfolder, for each
            // program folder. Once file holds an absolute path, the isRelative test stops later
            // matches from replacing it. If nothing exists, the bare name is passed on.
            if (QFileInfo(file).isRelative() && QFileInfo::exists(path))
                file = path;
        }
    QString error;
    if (!LibraryLocator::load(m_library, file, error)) {
        *reason = QCoreApplication::translate("PdfReportModule",
                                              "PDF を書くライブラリ %1 を読み込めません。%2")
                      .arg(QString::fromLatin1(FileName), error);
        return false;
    }
    m_application = reinterpret_cast<Application>(m_library.resolve("pelgrinReportApplication"));
    m_write = reinterpret_cast<Write>(m_library.resolve("pelgrinWritePdfReport"));
    // Both functions are required, so a library that lacks either one is refused as a whole.
    if (m_application == nullptr || m_write == nullptr) {
        *reason = QCoreApplication::translate("PdfReportModule",
                                              "ライブラリ %1 は PDF を書く関数を持っていません。")
                      .arg(m_library.fileName());
        return false;
    }
    return true;
}

QCoreApplication *PdfReportModule::application(int *argc, char **argv) const
{
    return m_application(argc, argv);
}

ReportCommand::PdfWriter PdfReportModule::writer() const
{
    // The lambda captures the function pointer by value rather than this. It passes the arguments
    // as pointers because that is the exported function's signature.
    const Write write = m_write;
    return [write](const ReportContent &content, const QString &path, QString *reason) {
        return write(&content, &path, reason);
    };
}
