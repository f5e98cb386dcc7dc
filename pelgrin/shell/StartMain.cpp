#include "StartMain.h"

#include "AdapterLibrary.h"
#include "InstanceLock.h"
#include "QtPrompts.h"
#include "SystemClock.h"
#include "USB.h"
#include "frmKR7400.h"
#include "frmSplash.h"

#include <QApplication>
#include <QIcon>

static void initShellResources()
{
    // The shell is a static library: its resources must be registered by hand.
    Q_INIT_RESOURCE(shell);
}

int StartMain(int argc, char *argv[])
{
    QtPrompts prompts;
    return StartMain(argc, argv, prompts, {});
}

int StartMain(int argc, char *argv[], Prompts &prompts,
              const std::function<void(frmKR7400 &)> &running)
{
    QApplication app(argc, argv);
    initShellResources();
    QApplication::setApplicationName(QStringLiteral("Pelgrin"));
    QApplication::setOrganizationName(QStringLiteral("Pelgrin"));
    QApplication::setApplicationVersion(QStringLiteral("1.0"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/pelgrin/pelgrin.svg")));

    SystemClock clock;
    AdapterLibrary adapterLibrary;
    InstanceLock instanceLock;
    USB usb(adapterLibrary, prompts, clock);

    frmSplash splash;
    splash.setVersion(QStringLiteral("Version 1.0"));
    splash.show();
    splash.repaint();
    QApplication::processEvents();

    frmKR7400 mainWindow(usb, prompts, clock, instanceLock, &splash);
    if (mainWindow.Form_Load() == frmKR7400::LoadResult::Ended)
        return 0;
    splash.close();
    mainWindow.show();
    if (running)
        running(mainWindow);
    return QApplication::exec();
}
