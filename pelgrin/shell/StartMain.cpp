#include "StartMain.h"

#include "AdapterLibrary.h"
#include "CommandLine.h"
#include "InstanceLock.h"
#include "Language.h"
#include "PortDialogLauncher.h"
#include "QtPrompts.h"
#include "RuntimeFolder.h"
#include "SystemClock.h"
#include "USB.h"
#include "frmKR7400.h"
#include "frmSplash.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>

#include <optional>

#ifndef PELGRIN_VERSION
#define PELGRIN_VERSION "0"
#endif

static void initShellResources()
{
    // The shell is a static library: its resources must be registered by hand.
    Q_INIT_RESOURCE(shell);
}

static QStringList argumentsOf(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// --help, --version and a refused command line end here, before any window or display is
// needed; a run continues with the scenario handed to the adapter library and the language
// asked for, if any.
static bool handleCommandLine(int argc, char *argv[], int &exitCode, QString &language,
                              std::optional<MqttSettings> &mqtt)
{
    const CommandLine commandLine = CommandLine::parse(argumentsOf(argc, argv));
    if (commandLine.action() == CommandLine::Action::Run) {
        // The adapter library reads its scenario from its own variable at its first call.
        if (!commandLine.scenario().isEmpty())
            qputenv("RVLINK32_SCENARIO", commandLine.scenario().toLocal8Bit());
        language = commandLine.language();
        if (commandLine.mqttRequested())
            mqtt = commandLine.mqttSettings();
        return false;
    }
    std::FILE *stream = commandLine.exitCode() == 0 ? stdout : stderr;
    std::fputs(commandLine.output().toLocal8Bit().constData(), stream);
    std::fflush(stream);
    exitCode = commandLine.exitCode();
    return true;
}

int StartMain(int argc, char *argv[])
{
    QtPrompts prompts;
    return StartMain(argc, argv, prompts, {});
}

int StartMain(int argc, char *argv[], Prompts &prompts,
              const std::function<void(frmKR7400 &)> &running)
{
    int exitCode = 0;
    QString language;
    std::optional<MqttSettings> mqtt;
    if (handleCommandLine(argc, argv, exitCode, language, mqtt))
        return exitCode;

    RuntimeFolder::ensure();
    QApplication app(argc, argv);
    initShellResources();
    QApplication::setApplicationName(QStringLiteral("Pelgrin"));
    QApplication::setOrganizationName(QStringLiteral("Pelgrin"));
    QApplication::setApplicationVersion(QStringLiteral(PELGRIN_VERSION));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/pelgrin/pelgrin.svg")));
    // Before the first window: every text is translated when it is set.
    Language::install(app, language.isEmpty() ? Language::stored() : language);

    SystemClock clock;
    AdapterLibrary adapterLibrary;
    InstanceLock instanceLock;
    USB usb(adapterLibrary, prompts, clock);
    PortDialogLauncher portDialog(usb);

    frmSplash splash;
    splash.setVersion(QStringLiteral("Version " PELGRIN_VERSION));
    splash.show();
    splash.repaint();
    QApplication::processEvents();

    frmKR7400 mainWindow(usb, prompts, clock, instanceLock, &splash);
    if (mqtt)
        mainWindow.publishThisRun(*mqtt);
    if (mainWindow.Form_Load() == frmKR7400::LoadResult::Ended)
        return 0;
    splash.close();
    mainWindow.show();
    if (running)
        running(mainWindow);
    return QApplication::exec();
}
