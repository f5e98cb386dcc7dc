#include "DBusDesktopNotifier.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
// Stays until the user closes it: an alarm at night should still be there in the morning.
constexpr int kNeverExpires = 0;

} // namespace

void DBusDesktopNotifier::notify(const QString &summary, const QString &body)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    QVariantMap hints;
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue<uchar>(2));
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("pelgrin"));
    call << QStringLiteral("Pelgrin") << 0u << QStringLiteral("pelgrin") << summary << body
         << QStringList() << hints << kNeverExpires;
    // Not waiting for the reply: a missing service must not hold up the sampling.
    bus.send(call);
}
