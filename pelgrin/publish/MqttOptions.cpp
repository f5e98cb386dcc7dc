/*
 * Builds the seven MQTT command-line options with translated help texts, then turns what was
 * parsed into an MqttSettings. Each value is checked and reading stops at the first problem. The
 * constructor creates the options, and addTo registers them on a parser. After parsing, read fills
 * the settings in a fixed order: the URL (which sets tls, host and port), the topic prefix, the
 * rate, the discovery prefix, the user, the password file and the CA file. Each reader writes one
 * message into problem and returns false, so the caller reports one usage error. Without --mqtt,
 * read only checks that no other MQTT option was given.
 */
#include "MqttOptions.h"

#include <QCommandLineParser>
#include <QFile>

namespace {

// Must equal the context passed to QT_TRANSLATE_NOOP in this file, or text() would look the marked
// strings up under the wrong context and find nothing.
constexpr const char *kContext = "MqttOptions";

} // namespace

// m_translator is the first member, so it is set before the other initialisers call text(). The
// options with a default (topic "pelgrin", rate "1", discovery "homeassistant") yield that string
// from parser.value when not given, so the readers always have something to check.
MqttOptions::MqttOptions(const QTranslator *translator)
    : m_translator(translator),
      m_url(QStringLiteral("mqtt"),
            text(QT_TRANSLATE_NOOP("MqttOptions", "各サンプルと出来事を MQTT ブローカーにも送ります"
                                                  "（mqtt://ホスト[:ポート]、TLS は mqtts://）。")),
            QStringLiteral("url")),
      m_topic(QStringLiteral("mqtt-topic"),
              text(QT_TRANSLATE_NOOP("MqttOptions", "MQTT のトピックの接頭辞（既定 pelgrin）。")),
              QStringLiteral("prefix"), QStringLiteral("pelgrin")),
      m_user(QStringLiteral("mqtt-user"),
             text(QT_TRANSLATE_NOOP("MqttOptions", "MQTT ブローカーの利用者名。")),
             QStringLiteral("name")),
      m_passwordFile(QStringLiteral("mqtt-password-file"),
                     text(QT_TRANSLATE_NOOP(
                         "MqttOptions", "MQTT のパスワードをこのファイルの 1 行目から読みます。")),
                     QStringLiteral("file")),
      m_ca(QStringLiteral("mqtt-ca"),
           text(QT_TRANSLATE_NOOP("MqttOptions",
                                  "mqtts:// のブローカーの証明書を、システムの証明書ではなく"
                                  "この認証局の証明書 (PEM) で確かめます。")),
           QStringLiteral("file")),
      m_rate(QStringLiteral("mqtt-rate"),
             text(QT_TRANSLATE_NOOP("MqttOptions",
                                    "1 秒あたりに送るサンプルの上限（既定 1）。記録ファイルには"
                                    "すべてのサンプルが入ります。")),
             QStringLiteral("hz"), QStringLiteral("1")),
      m_discoveryPrefix(
          QStringLiteral("mqtt-discovery-prefix"),
          text(QT_TRANSLATE_NOOP("MqttOptions", "Home Assistant の検出メッセージのトピックの接頭辞"
                                                "（既定 homeassistant）。")),
          QStringLiteral("prefix"), QStringLiteral("homeassistant"))
{
}

// MqttSettings::translated uses the application's translators when m_translator is null, and
// returns the source text unchanged when the given translator has no entry.
QString MqttOptions::text(const char *source) const
{
    return MqttSettings::translated(kContext, source, m_translator);
}

void MqttOptions::addTo(QCommandLineParser &parser) const
{
    parser.addOptions({m_url, m_topic, m_user, m_passwordFile, m_ca, m_rate, m_discoveryPrefix});
}

bool MqttOptions::isRequested(const QCommandLineParser &parser) const
{
    return parser.isSet(m_url);
}

bool MqttOptions::refuseWithoutUrl(const QCommandLineParser &parser, QString *problem) const
{
    // Without --mqtt, any other MQTT option is a usage error; the first one found is named by its
    // first name, e.g. "--mqtt-topic", and settings stay untouched.
    for (const QCommandLineOption *option :
         {&m_topic, &m_user, &m_passwordFile, &m_ca, &m_rate, &m_discoveryPrefix})
        if (parser.isSet(*option)) {
            *problem =
                text(QT_TRANSLATE_NOOP("MqttOptions", "--%1 は --mqtt と一緒に指定してください。"))
                    .arg(option->names().constFirst());
            return false;
        }
    return true;
}

bool MqttOptions::readTopic(const QString &given, MqttSettings &settings, QString *problem) const
{
    // For example, "lab/bench2" is accepted, while "/pelgrin", "a+b" or an empty string is refused
    // and leaves settings.topicPrefix as it was.
    if (!MqttSettings::isUsableTopicPrefix(given)) {
        *problem = text(QT_TRANSLATE_NOOP("MqttOptions",
                                          "トピックの接頭辞「%1」は使えません。+ や # を含まず、/ "
                                          "で始まりも終わりもしない名前を指定してください（例 "
                                          "pelgrin、lab/bench2）。"))
                       .arg(given);
        return false;
    }
    settings.topicPrefix = given;
    return true;
}

bool MqttOptions::readDiscoveryPrefix(const QString &given, MqttSettings &settings,
                                      QString *problem) const
{
    if (!MqttSettings::isUsableTopicPrefix(given)) {
        *problem = text(QT_TRANSLATE_NOOP("MqttOptions",
                                          "検出の接頭辞「%1」は使えません。+ や # を含まず、/ "
                                          "で始まりも終わりもしない名前を指定してください（例 "
                                          "homeassistant）。"))
                       .arg(given);
        return false;
    }
    settings.discoveryPrefix = given;
    return true;
}

bool MqttOptions::readRate(const QString &given, MqttSettings &settings, QString *problem) const
{
    bool ok = false;
    // Text that is not a number, such as "fast", fails the parse. "0" parses but isUsableRate
    // refuses it. "0.2" gives one sample every five seconds.
    const double rate = given.toDouble(&ok);
    if (!ok || !MqttSettings::isUsableRate(rate)) {
        *problem = text(QT_TRANSLATE_NOOP("MqttOptions",
                                          "送信の上限「%1」は使えません。0 より大きく %2 以下の数"
                                          "（1 秒あたりのサンプル数、例 0.2 や 10）を指定して"
                                          "ください。"))
                       .arg(given)
                       .arg(MqttSettings::HighestRateHz);
        return false;
    }
    settings.rateHz = rate;
    return true;
}

bool MqttOptions::readPassword(const QCommandLineParser &parser, MqttSettings &settings,
                               QString *problem, QStringList *warnings) const
{
    // Without a password file, the password in settings is left as it was.
    if (!parser.isSet(m_passwordFile))
        return true;
    // MQTT sends a password only with a user name.
    if (settings.user.isEmpty()) {
        *problem = text(QT_TRANSLATE_NOOP(
            "MqttOptions", "--mqtt-password-file には --mqtt-user も指定してください。"));
        return false;
    }
    const QString file = parser.value(m_passwordFile);
    // readPasswordFile writes its own problem when the file cannot be opened, so it is passed on
    // unchanged.
    if (!MqttSettings::readPasswordFile(file, &settings.password, problem, m_translator))
        return false;
    // The password is still accepted when the file is readable by others; the warning is only
    // collected, and only when the caller asked for warnings.
    const QString warning = MqttSettings::passwordFileWarning(file, m_translator);
    if (warnings && !warning.isEmpty())
        warnings->append(warning);
    return true;
}

bool MqttOptions::readCa(const QString &path, MqttSettings &settings, QString *problem) const
{
    // Depends on parseUrl having already set tls, which is why read calls readCa last.
    if (!settings.tls) {
        *problem = text(
            QT_TRANSLATE_NOOP("MqttOptions", "--mqtt-ca は mqtts:// のブローカーにだけ使えます。"));
        return false;
    }
    QFile file(path);
    // The file is opened only to prove it is readable now; only the path is kept, and the file
    // closes when it leaves scope.
    if (!file.open(QIODevice::ReadOnly)) {
        *problem = text(QT_TRANSLATE_NOOP("MqttOptions", "認証局の証明書「%1」を読めません: %2"))
                       .arg(path, file.errorString());
        return false;
    }
    settings.caFile = path;
    return true;
}

bool MqttOptions::read(const QCommandLineParser &parser, MqttSettings &settings, QString *problem,
                       QStringList *warnings) const
{
    if (!parser.isSet(m_url))
        return refuseWithoutUrl(parser, problem);
    // Order matters: parseUrl sets tls, which readCa needs. The || chain stops at the first
    // failure, so problem holds exactly one message, though earlier readers may already have
    // written into settings.
    if (!MqttSettings::parseUrl(parser.value(m_url), settings, problem, m_translator) ||
        !readTopic(parser.value(m_topic), settings, problem) ||
        !readRate(parser.value(m_rate), settings, problem) ||
        !readDiscoveryPrefix(parser.value(m_discoveryPrefix), settings, problem))
        return false;
    // The user must be stored before readPassword, which refuses a password file when
    // settings.user is empty.
    settings.user = parser.value(m_user);
    if (!readPassword(parser, settings, problem, warnings))
        return false;
    return !parser.isSet(m_ca) || readCa(parser.value(m_ca), settings, problem);
}
