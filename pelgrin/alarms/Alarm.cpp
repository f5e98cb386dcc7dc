/*
 * Builds the text shown for an alarm's action flags, translating each action's name.
 */
#include "Alarm.h"

#include <QCoreApplication>
#include <QStringList>

#include <array>

QString Alarm::actionsText(unsigned actions)
{
    struct Named
    {
        AlarmAction action;
        const char *name;
    };
    // The order of this table, not the order of the bits, fixes the order of the names in the
    // result; bits not listed here are ignored.
    static constexpr std::array<Named, 4> kNames{{
        {NoticeAction, QT_TRANSLATE_NOOP("Alarm", "通知")},
        {DesktopAction, QT_TRANSLATE_NOOP("Alarm", "デスクトップ通知")},
        {SoundAction, QT_TRANSLATE_NOOP("Alarm", "音")},
        {StopRecordingAction, QT_TRANSLATE_NOOP("Alarm", "記録停止")},
    }};
    QStringList names;
    for (const Named &named : kNames) {
        if (actions & named.action)
            names.append(QCoreApplication::translate("Alarm", named.name));
    }
    // When no listed action is set, the result is a translated word of its own instead of empty
    // text.
    return names.isEmpty() ? QCoreApplication::translate("Alarm", "なし")
                           : names.join(QCoreApplication::translate("Alarm", "・"));
}
