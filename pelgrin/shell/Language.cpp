#include "Language.h"

#include "DeviceText.h"
#include "SettingsStore.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

const QString kApplication = QStringLiteral("KIV");
const QString kSection = QStringLiteral("Settings");
const QString kKey = QStringLiteral("Language");

QString g_current = Language::Japanese;

std::string translateDeviceText(const char *context, const char *source)
{
    return QCoreApplication::translate(context, source).toStdString();
}

// Qt's catalogues are split by module; the widgets' texts are all in qtbase.
bool installQtTranslation(QCoreApplication &application, const QString &code)
{
    auto *qt = new QTranslator(&application);
    if (!qt->load(QStringLiteral("qtbase_") + code,
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete qt;
        return false;
    }
    QCoreApplication::installTranslator(qt);
    return true;
}

bool installProgramTranslation(QCoreApplication &application, const QString &code)
{
    auto *program = new QTranslator(&application);
    if (!program->load(QStringLiteral(":/i18n/pelgrin_") + code)) {
        delete program;
        return false;
    }
    QCoreApplication::installTranslator(program);
    return true;
}

} // namespace

namespace Language {

QStringList codes()
{
    return {Japanese, English};
}

bool isKnown(const QString &code)
{
    return codes().contains(code);
}

QString stored()
{
    auto settings = OpenSettingsStore(kApplication);
    settings->beginGroup(kSection);
    const QString code = settings->value(kKey).toString();
    return isKnown(code) ? code : Japanese;
}

void store(const QString &code)
{
    auto settings = OpenSettingsStore(kApplication);
    settings->beginGroup(kSection);
    settings->setValue(kKey, code);
    settings->endGroup();
    settings->sync();
}

bool install(QCoreApplication &application, const QString &code)
{
    g_current = isKnown(code) ? code : Japanese;
    DeviceText::setTranslator(translateDeviceText);
    // Japanese is the language of the source texts: only Qt's own texts need a catalogue.
    // Qt speaks English without one.
    if (g_current == Japanese)
        return installQtTranslation(application, g_current);
    return installProgramTranslation(application, g_current);
}

QString current()
{
    return g_current;
}

} // namespace Language
