#pragma once

// What the benchmarks that run on the simulated board share: a prompt seam that writes to
// the console, and the adapter library loaded with the default bus and a private data
// folder, so the user's saved board is never touched.

#include "AdapterLibrary.h"
#include "Prompts.h"

#include <QTemporaryDir>

#include <cstdio>

class ConsolePrompts : public Prompts
{
public:
    void message(QWidget *, const QString &text, const QString &, Icon) override
    {
        std::fprintf(stderr, "%s\n", qUtf8Printable(text));
    }
    bool confirm(QWidget *, const QString &text, const QString &) override
    {
        std::fprintf(stderr, "%s\n", qUtf8Printable(text));
        return false;
    }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override
    {
        return {};
    }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &) override
    {
        return {};
    }
    int exec(QDialog &) override { return 0; }
};

// Points the library at the default bus and `dataFolder`, then loads it. False (with the
// reason on stderr) when it cannot be loaded.
inline bool LoadSimulatedAdapter(AdapterLibrary &library, const QTemporaryDir &dataFolder)
{
    qputenv("XDG_DATA_HOME", dataFolder.path().toUtf8());
    qunsetenv("RVLINK32_SCENARIO");
    if (library.ensureLoaded())
        return true;
    std::fprintf(stderr, "cannot load %s: %s\n", qUtf8Printable(library.libraryName()),
                 qUtf8Printable(library.loadError()));
    return false;
}
