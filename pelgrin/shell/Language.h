#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

// The language of the interface: Japanese (the source texts) or English (the translation
// embedded in the program). The choice is kept in the per-user settings; --language
// overrides it for one run. Qt's own texts (file dialogs, standard buttons, context menus)
// come from Qt's translations for the same language.
namespace Language {

inline const QString Japanese = QStringLiteral("ja");
inline const QString English = QStringLiteral("en");

QStringList codes();
bool isKnown(const QString &code);

// The stored choice, Japanese when nothing (or nothing known) is stored.
QString stored();
void store(const QString &code);

// Installs the program's and Qt's translators for the language into the application. Must
// run before the first window is made: texts are translated when they are set. False when
// a translation that should be there could not be loaded (the program then stays readable,
// in the source texts or Qt's English).
bool install(QCoreApplication &application, const QString &code);
// The language installed last (Japanese before any install).
QString current();

} // namespace Language
