// Where the adapter library is looked for: beside the program, in the installation's library
// folder, on the system's library path, and never in the current folder.
#include "AdapterLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestAdapterLibrary : public QObject
{
    Q_OBJECT

private slots:
    void programFoldersComeFirst();
    void lookup_data();
    void lookup();
};

void TestAdapterLibrary::programFoldersComeFirst()
{
    const QStringList folders = AdapterLibrary::programFolders();
    QVERIFY(!folders.isEmpty());
    QCOMPARE(folders.constFirst(), QDir(QCoreApplication::applicationDirPath()).absolutePath());
}

void TestAdapterLibrary::lookup_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("copyIntoCurrentFolder");
    QTest::addColumn<bool>("loads");

    // The tests sit beside the built adapter library, as the program does.
    QTest::newRow("beside the program") << AdapterLibrary::defaultFileName() << false << true;
    QTest::newRow("nowhere") << QStringLiteral("librvlink32-absent.so") << false << false;
    QTest::newRow("only in the current folder")
        << QStringLiteral("librvlink32-elsewhere.so") << true << false;
}

void TestAdapterLibrary::lookup()
{
    QFETCH(QString, fileName);
    QFETCH(bool, copyIntoCurrentFolder);
    QFETCH(bool, loads);

    QTemporaryDir current;
    QVERIFY(current.isValid());
    const QString previous = QDir::currentPath();
    if (copyIntoCurrentFolder) {
        const QString built = QDir(QCoreApplication::applicationDirPath())
                                  .absoluteFilePath(AdapterLibrary::defaultFileName());
        QVERIFY(QFile::copy(built, current.filePath(fileName)));
    }
    QVERIFY(QDir::setCurrent(current.path()));
    AdapterLibrary library(fileName);
    const bool loaded = library.ensureLoaded();
    QDir::setCurrent(previous);

    QCOMPARE(loaded, loads);
    if (loads) {
        QCOMPARE(library.loadError(), QString());
        return;
    }
    // The message names every place that was searched, in order.
    const QString error = library.loadError();
    qsizetype at = 0;
    for (const QString &folder : AdapterLibrary::programFolders()) {
        const QString place = QDir::toNativeSeparators(QDir(folder).absoluteFilePath(fileName));
        const qsizetype found = error.indexOf(place, at);
        QVERIFY2(found >= 0, qPrintable(error));
        at = found + place.size();
    }
    QVERIFY2(error.indexOf(QStringLiteral("システムのライブラリ検索パス"), at) > 0,
             qPrintable(error));
    QVERIFY(!error.contains(current.path()));
}

QTEST_GUILESS_MAIN(TestAdapterLibrary)
#include "tst_adapterlibrary.moc"
