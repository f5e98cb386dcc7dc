#pragma once

class QCoreApplication;

// The command-line programs (pelgrin-record, pelgrin-data) write their messages in Japanese;
// any other locale (LANG, LC_MESSAGES, LC_ALL) gets the English translation embedded in the
// program as :/i18n/pelgrin_en. Without it the messages stay Japanese.
void InstallConsoleTranslation(QCoreApplication &app);
