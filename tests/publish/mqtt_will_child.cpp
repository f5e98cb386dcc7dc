// Connects a publisher and waits to be killed, so a test can see the broker's last will.
#include "MqttPublisher.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
    MqttSettings settings;
    QString reason;
    if (!MqttSettings::parseUrl(args.at(1), settings, &reason))
        return 2;
    MqttPublisher publisher(settings, args.at(2));
    if (!publisher.start(&reason))
        return 1;
    return app.exec();
}
