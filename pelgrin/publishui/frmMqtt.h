#pragma once

#include "WindowMqttSettings.h"

#include <QDialog>

#include <memory>

namespace Ui {
class frmMqtt;
}
class Prompts;
class QAbstractButton;
class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class SecretStore;

// "MQTT 発行": where and how the window publishes. The password goes to the desktop's
// secret store when OK is pressed, or stays in a file the user names; the settings keep only
// where it comes from. Where no secret service answers, the dialog says so and offers the file.
class frmMqtt : public QDialog
{
    Q_OBJECT

public:
    frmMqtt(Prompts &prompts, SecretStore &store, QWidget *parent = nullptr);
    ~frmMqtt() override;

    // Shows the kept settings and asks the store whether it answers and holds a password for
    // them, waiting for the answer with events running.
    void setSettings(const WindowMqttSettings &settings);
    // What the fields say now.
    WindowMqttSettings settings() const;
    // False when the store did not answer (or refused): only the file or no password remain.
    bool storeAnswers() const { return m_storeAnswers; }

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdPasswordFile_Click();
    void cmdMqttCa_Click();

    QCheckBox *chkMqttEnabled() const;
    QLineEdit *txtMqttUrl() const;
    QLineEdit *txtMqttTopic() const;
    QLineEdit *txtMqttUser() const;
    QDoubleSpinBox *spnMqttRate() const;
    QLineEdit *txtMqttCa() const;
    QAbstractButton *optPasswordNone() const;
    QAbstractButton *optPasswordStore() const;
    QAbstractButton *optPasswordFile() const;
    QLineEdit *txtMqttPassword() const;
    QLineEdit *txtPasswordFile() const;
    QLabel *lblSecretStore() const;

private:
    void showSettings(const WindowMqttSettings &settings);
    void probeStore();
    void storeDoesNotAnswer(const QString &reason);
    void updateEnabled();
    bool checkPasswordFile(const WindowMqttSettings &chosen);
    bool storePassword(const WindowMqttSettings &chosen);
    void warn(const QString &text);

    std::unique_ptr<Ui::frmMqtt> m_ui;
    Prompts &m_prompts;
    SecretStore &m_store;
    WindowMqttSettings m_kept;
    bool m_storeAnswers = true;
    // The store holds a password under the kept settings' key.
    bool m_passwordKept = false;
};
