/*
 * Opens the publishing dialog on the window's KIV settings. When the dialog is accepted, it saves
 * the choice and removes a store password that nothing refers to any more. The kept settings are
 * read before the dialog opens and compared with the chosen ones after it closes.
 */
#include "MqttEditing.h"

#include "Prompts.h"
#include "SecretStore.h"
#include "SettingsStore.h"
#include "frmMqtt.h"

namespace {

// The window's own settings, beside its other sections.
const QString kApplication = QStringLiteral("KIV");

// A password kept for a broker or user no longer used would stay in the store for ever.
void forgetLeftBehind(SecretStore &store, const WindowMqttSettings &kept,
                      const WindowMqttSettings &chosen)
{
    using Source = WindowMqttSettings::PasswordSource;
    // There is nothing to remove unless the store held the old password.
    if (kept.passwordSource != Source::SecretStore)
        return;
    // The same source and the same key mean the entry is still in use, possibly just overwritten
    // by the dialog.
    if (chosen.passwordSource == Source::SecretStore && chosen.secretKey() == kept.secretKey())
        return;
    // Waits so the removal ends before the settings are saved; its outcome is not looked at.
    store.remove(kept.secretKey())->waitForFinished();
}

} // namespace

WindowMqttSettings loadWindowMqttSettings()
{
    return WindowMqttSettings::load(*OpenSettingsStore(kApplication));
}

bool editMqtt(Prompts &prompts, SecretStore &store, QWidget *parent)
{
    return editMqtt(prompts, store, *OpenSettingsStore(kApplication), parent);
}

bool editMqtt(Prompts &prompts, SecretStore &store, QSettings &settings, QWidget *parent)
{
    const WindowMqttSettings kept = WindowMqttSettings::load(settings);
    frmMqtt dialog(prompts, store, parent);
    dialog.setSettings(kept);
    if (prompts.exec(dialog) != QDialog::Accepted)
        return false;
    const WindowMqttSettings chosen = dialog.settings();
    forgetLeftBehind(store, kept, chosen);
    WindowMqttSettings::save(settings, chosen);
    // Writes to disk now rather than whenever the settings object is destroyed.
    settings.sync();
    return true;
}
