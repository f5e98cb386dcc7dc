// Built from the recording path's targets alone: the adapter object and the log file writer
// must link and start without any widget, chart or GUI library.
#include "AdapterLibrary.h"
#include "DiskLogFileAccess.h"
#include "LogFileWriter.h"
#include "LogFormat.h"
#include "Prompts.h"
#include "SystemClock.h"
#include "USB.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

class SilentPrompts : public Prompts
{
public:
    void message(QWidget *, const QString &, const QString &, Icon) override {}
    bool confirm(QWidget *, const QString &, const QString &) override { return false; }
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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    AdapterLibrary library;
    SilentPrompts prompts;
    SystemClock clock;
    USB usb(library, prompts, clock);
    DiskLogFileAccess access;
    LogFileWriter writer(access);
    bool ok = false;
    const QByteArray header = LogFormat::Encode(LogFormat::Header(), &ok);
    std::printf("recording path: %d header bytes, port type %d\n", int(header.size()),
                int(usb.Ruvo.PortType));
    return ok ? 0 : 1;
}
