/*
 * The publishing dialog shows a WindowMqttSettings in its fields and reads it back with
 * settings(). On OK it validates the fields, then either checks the password file or writes the
 * typed password to the secret store before accepting. setSettings must follow construction. It
 * probes the store under the shown broker and user, which decides whether the store option can be
 * used and whether a password is already kept. Every message and file chooser goes through
 * Prompts.
 */
#include "frmMqtt.h"

#include "ui_frmMqtt.h"

#include "Prompts.h"
#include "SecretStore.h"

#include <QFileInfo>

frmMqtt::frmMqtt(Prompts &prompts, SecretStore &store, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::frmMqtt>()), m_prompts(prompts), m_store(store)
{
    m_ui->setupUi(this);
    connect(m_ui->cmdOK, &QPushButton::clicked, this, &frmMqtt::cmdOK_Click);
    connect(m_ui->cmdCancel, &QPushButton::clicked, this, &frmMqtt::cmdCancel_Click);
    connect(m_ui->cmdPasswordFile, &QPushButton::clicked, this, &frmMqtt::cmdPasswordFile_Click);
    connect(m_ui->cmdMqttCa, &QPushButton::clicked, this, &frmMqtt::cmdMqttCa_Click);
    connect(m_ui->txtMqttUrl, &QLineEdit::textChanged, this, &frmMqtt::updateEnabled);
    // Toggling any of the three choices reruns updateEnabled so the password and file fields
    // follow the choice.
    for (QAbstractButton *choice : {optPasswordNone(), optPasswordStore(), optPasswordFile()})
        connect(choice, &QAbstractButton::toggled, this, &frmMqtt::updateEnabled);
    // Shows the defaults without asking the store; only setSettings probes it.
    showSettings(WindowMqttSettings());
    updateEnabled();
}

frmMqtt::~frmMqtt() = default;

void frmMqtt::setSettings(const WindowMqttSettings &settings)
{
    showSettings(settings);
    // The probe must come after showSettings, because the key it reads comes from m_kept, which
    // showSettings sets.
    probeStore();
    updateEnabled();
}

void frmMqtt::showSettings(const WindowMqttSettings &settings)
{
    // m_kept is the baseline that storePassword compares keys against.
    m_kept = settings;
    m_ui->chkMqttEnabled->setChecked(settings.enabled);
    m_ui->txtMqttUrl->setText(settings.url);
    m_ui->txtMqttTopic->setText(settings.topicPrefix);
    m_ui->txtMqttUser->setText(settings.user);
    m_ui->spnMqttRate->setValue(settings.rateHz);
    m_ui->txtMqttCa->setText(settings.caFile);
    m_ui->txtPasswordFile->setText(settings.passwordFile);
    // The password field is never filled; a kept password shows only as a placeholder after the
    // probe.
    m_ui->txtMqttPassword->clear();
    using Source = WindowMqttSettings::PasswordSource;
    QAbstractButton *choice = settings.passwordSource == Source::SecretStore ? optPasswordStore()
                              : settings.passwordSource == Source::File      ? optPasswordFile()
                                                                             : optPasswordNone();
    choice->setChecked(true);
}

void frmMqtt::probeStore()
{
    // Resets the flags before every probe, so an earlier failure does not stick.
    m_storeAnswers = true;
    m_passwordKept = false;
    m_ui->lblSecretStore->clear();
    m_ui->txtMqttPassword->setPlaceholderText(QString());
    // Asked even when nothing is kept yet, so that a store that does not answer is said at
    // once and not only when OK is pressed.
    const std::shared_ptr<SecretReply> reply = m_store.read(m_kept.secretKey());
    // Runs events while the desktop may ask the user to unlock the store.
    reply->waitForFinished();
    switch (reply->outcome()) {
    case SecretReply::Outcome::Done:
        m_passwordKept = true;
        m_ui->txtMqttPassword->setPlaceholderText(tr("保存済み（変えるときだけ入力してください）"));
        break;
    case SecretReply::Outcome::NotFound:
        break;
    // Unavailable or Failed disables the store choice and explains why.
    default:
        storeDoesNotAnswer(reply->problem());
        break;
    }
}

void frmMqtt::storeDoesNotAnswer(const QString &reason)
{
    m_storeAnswers = false;
    m_ui->lblSecretStore->setText(
        tr("デスクトップの秘密の保管庫が応答しません（%1）。パスワードは設定に保存しません。"
           "パスワードを 1 行目に書いたファイル（持ち主だけが読めるもの）を選んでください。")
            .arg(reason));
    // Moves a store choice to the file choice, since the store option is about to be disabled; the
    // toggle also reruns updateEnabled.
    if (optPasswordStore()->isChecked())
        optPasswordFile()->setChecked(true);
    updateEnabled();
}

void frmMqtt::updateEnabled()
{
    const bool tls = m_ui->txtMqttUrl->text().trimmed().startsWith(QLatin1String("mqtts://"),
                                                                   Qt::CaseInsensitive);
    m_ui->txtMqttCa->setEnabled(tls);
    m_ui->cmdMqttCa->setEnabled(tls);
    m_ui->optPasswordStore->setEnabled(m_storeAnswers);
    // Typing a password is possible only when the store answers and is the chosen source.
    m_ui->txtMqttPassword->setEnabled(m_storeAnswers && optPasswordStore()->isChecked());
    const bool fromFile = optPasswordFile()->isChecked();
    m_ui->txtPasswordFile->setEnabled(fromFile);
    m_ui->cmdPasswordFile->setEnabled(fromFile);
}

WindowMqttSettings frmMqtt::settings() const
{
    WindowMqttSettings chosen;
    chosen.enabled = m_ui->chkMqttEnabled->isChecked();
    // Trimmed values keep secretKey and the saved paths free of stray spaces.
    chosen.url = m_ui->txtMqttUrl->text().trimmed();
    chosen.topicPrefix = m_ui->txtMqttTopic->text().trimmed();
    chosen.user = m_ui->txtMqttUser->text().trimmed();
    chosen.rateHz = m_ui->spnMqttRate->value();
    chosen.caFile = m_ui->txtMqttCa->text().trimmed();
    chosen.passwordFile = m_ui->txtPasswordFile->text().trimmed();
    using Source = WindowMqttSettings::PasswordSource;
    chosen.passwordSource = optPasswordStore()->isChecked()  ? Source::SecretStore
                            : optPasswordFile()->isChecked() ? Source::File
                                                             : Source::None;
    return chosen;
}

void frmMqtt::warn(const QString &text)
{
    m_prompts.message(this, text, windowTitle(), Prompts::Icon::Warning);
}

bool frmMqtt::checkPasswordFile(const WindowMqttSettings &chosen)
{
    QString password;
    QString problem;
    // Reads the file now so a missing or unreadable file is caught in the dialog; the password
    // read is thrown away.
    if (!MqttSettings::readPasswordFile(chosen.passwordFile, &password, &problem)) {
        warn(problem);
        return false;
    }
    // A warning that others can read the file is shown, but it does not stop OK.
    const QString warning = MqttSettings::passwordFileWarning(chosen.passwordFile);
    if (!warning.isEmpty())
        warn(warning);
    return true;
}

bool frmMqtt::storePassword(const WindowMqttSettings &chosen)
{
    const QString password = m_ui->txtMqttPassword->text();
    // For example, a password is kept for user ops and the user is changed to ops2 with the field
    // left empty: the keys differ, so a password must be typed.
    if (password.isEmpty()) {
        // The kept password belongs to the kept broker and user, not to new ones.
        if (m_passwordKept && chosen.secretKey() == m_kept.secretKey())
            return true;
        warn(tr("秘密の保管庫に保存するパスワードを入力してください。"));
        return false;
    }
    const std::shared_ptr<SecretReply> reply = m_store.write(chosen.secretKey(), password);
    // Waits with events running, as a write may also need the store unlocked.
    reply->waitForFinished();
    if (reply->outcome() == SecretReply::Outcome::Done)
        return true;
    // Nothing is lost: the fields stay as typed and the file is offered instead.
    storeDoesNotAnswer(reply->problem());
    warn(tr("パスワードを秘密の保管庫に保存できません（%1）。パスワードはどこにも保存して"
            "いません。パスワード・ファイルを選んでください。")
             .arg(reply->problem()));
    return false;
}

void frmMqtt::cmdOK_Click()
{
    const WindowMqttSettings chosen = settings();
    // Publishing that is off may keep an unfinished address; publishing that is on may not.
    if (chosen.enabled || !chosen.url.isEmpty()) {
        MqttSettings checked;
        QString problem;
        if (!chosen.check(&checked, &problem)) {
            warn(problem);
            return;
        }
    }
    using Source = WindowMqttSettings::PasswordSource;
    if (chosen.passwordSource == Source::File && !checkPasswordFile(chosen))
        return;
    if (chosen.passwordSource == Source::SecretStore && !storePassword(chosen))
        return;
    // The typed password is cleared before closing, on OK as on Cancel, so it does not stay in the
    // widget.
    m_ui->txtMqttPassword->clear();
    accept();
}

void frmMqtt::cmdCancel_Click()
{
    m_ui->txtMqttPassword->clear();
    reject();
}

void frmMqtt::cmdPasswordFile_Click()
{
    const QString path = m_prompts.openFileName(this, tr("パスワード・ファイルを選ぶ"),
                                                QFileInfo(m_ui->txtPasswordFile->text()).path(),
                                                tr("すべてのファイル (*)"));
    // Cancelling the chooser gives an empty path and leaves the field as it was.
    if (!path.isEmpty())
        m_ui->txtPasswordFile->setText(path);
}

void frmMqtt::cmdMqttCa_Click()
{
    const QString path = m_prompts.openFileName(this, tr("認証局の証明書を選ぶ"),
                                                QFileInfo(m_ui->txtMqttCa->text()).path(),
                                                tr("証明書 (*.pem *.crt);;すべてのファイル (*)"));
    if (!path.isEmpty())
        m_ui->txtMqttCa->setText(path);
}

// These accessors give code outside the dialog its widgets, without exposing m_ui.
QCheckBox *frmMqtt::chkMqttEnabled() const
{
    return m_ui->chkMqttEnabled;
}

QLineEdit *frmMqtt::txtMqttUrl() const
{
    return m_ui->txtMqttUrl;
}

QLineEdit *frmMqtt::txtMqttTopic() const
{
    return m_ui->txtMqttTopic;
}

QLineEdit *frmMqtt::txtMqttUser() const
{
    return m_ui->txtMqttUser;
}

QDoubleSpinBox *frmMqtt::spnMqttRate() const
{
    return m_ui->spnMqttRate;
}

QLineEdit *frmMqtt::txtMqttCa() const
{
    return m_ui->txtMqttCa;
}

QAbstractButton *frmMqtt::optPasswordNone() const
{
    return m_ui->optPasswordNone;
}

QAbstractButton *frmMqtt::optPasswordStore() const
{
    return m_ui->optPasswordStore;
}

QAbstractButton *frmMqtt::optPasswordFile() const
{
    return m_ui->optPasswordFile;
}

QLineEdit *frmMqtt::txtMqttPassword() const
{
    return m_ui->txtMqttPassword;
}

QLineEdit *frmMqtt::txtPasswordFile() const
{
    return m_ui->txtPasswordFile;
}

QLabel *frmMqtt::lblSecretStore() const
{
    return m_ui->lblSecretStore;
}
