#include "frmFuelGauge.h"

#include "GaugeSession.h"
#include "Prompts.h"
#include "TimerPause.h"

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>
#include <exception>

namespace {

constexpr int Temperatures = 5;
// Large enough that a level the EEPROM cannot hold is refused with a reason, not clamped.
constexpr int LargestLevelEntry = 999999;

QString degreesText(int index)
{
    return QCoreApplication::translate("frmFuelGauge", "%1 ℃").arg(index * 10);
}

QString scaleText(double scale)
{
    return QString::number(scale, 'f', 4);
}

QSpinBox *spinBox(const QString &name, int maximum, QWidget *parent)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(0, maximum);
    box->setAlignment(Qt::AlignRight);
    return box;
}

} // namespace

frmFuelGauge::frmFuelGauge(GaugeSession &session, Prompts &prompts, float ratedCapacity,
                           QWidget *parent)
    : QDialog(parent), m_session(session), m_prompts(prompts), m_ratedCapacity(ratedCapacity)
{
    setObjectName(QStringLiteral("frmFuelGauge"));
    setWindowTitle(tr("残量計の設定"));
    buildForm();
    showSettings(m_session.storedSettings());
    showDevice();
}

void frmFuelGauge::buildForm()
{
    auto *layout = new QVBoxLayout(this);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblGaugeStatus"));
    m_status->setWordWrap(true);
    layout->addWidget(m_status);
    layout->addWidget(buildLevels());
    layout->addWidget(buildCurves());
    auto *hint = new QLabel(
        tr("満充電レベル A は 0 ℃ から温度とともに上がる値、空レベル B と C は 40 ℃ から温度が"
           "下がるとともに上がる値だけが入ります。B は 40 ℃ で 0、C の 40 ℃ の値と各温度間の差は"
           "255 × 倍率 mAh までです。倍率が 1.0 "
           "でないときは、値を倍率の刻みに丸めて書き込みます。"),
        this);
    hint->setWordWrap(true);
    layout->addWidget(hint);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(addButton("cmdDefaults", tr("既定値"), &frmFuelGauge::cmdDefaults_Click));
    buttons->addWidget(
        addButton("cmdReload", tr("EEPROM から読み直す"), &frmFuelGauge::cmdReload_Click));
    m_write = addButton("cmdWrite", tr("書き込み"), &frmFuelGauge::cmdWrite_Click);
    buttons->addWidget(m_write);
    layout->addLayout(buttons);
    layout->addWidget(buildActions());

    auto *close = new QPushButton(tr("閉じる"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto *closeRow = new QHBoxLayout;
    closeRow->addStretch();
    closeRow->addWidget(close);
    layout->addLayout(closeRow);
}

QWidget *frmFuelGauge::buildLevels()
{
    auto *group = new QGroupBox(tr("容量レベル (mAh)"), this);
    auto *grid = new QGridLayout(group);
    for (int k = 0; k < Temperatures; ++k)
        grid->addWidget(new QLabel(degreesText(k), group), 0, k + 1, Qt::AlignCenter);
    const std::array<std::pair<QString, Row *>, 3> rows{{{tr("満充電レベル A"), &m_full},
                                                         {tr("空レベル B"), &m_emptyB},
                                                         {tr("空レベル C"), &m_emptyC}}};
    const std::array<QString, 3> names{QStringLiteral("spnFull_"), QStringLiteral("spnEmptyB_"),
                                       QStringLiteral("spnEmptyC_")};
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int gridRow = static_cast<int>(r) + 1;
        grid->addWidget(new QLabel(rows.at(r).first, group), gridRow, 0);
        for (int k = 0; k < Temperatures; ++k) {
            QSpinBox *box = spinBox(names.at(r) + QString::number(k), LargestLevelEntry, group);
            rows.at(r).second->at(static_cast<std::size_t>(k)) = box;
            grid->addWidget(box, gridRow, k + 1);
        }
    }
    grid->addWidget(new QLabel(tr("倍率"), group), 4, 0);
    m_scale = new QDoubleSpinBox(group);
    m_scale->setObjectName(QStringLiteral("spnScale"));
    m_scale->setDecimals(4);
    m_scale->setRange(1.0 / GaugeSettings::ScaleOne, 65535.0 / GaugeSettings::ScaleOne);
    m_scale->setSingleStep(0.01);
    grid->addWidget(m_scale, 4, 1);
    return group;
}

QWidget *frmFuelGauge::buildCurves()
{
    auto *group = new QGroupBox(tr("カーブとしきい値"), this);
    auto *grid = new QGridLayout(group);
    for (int i = 0; i < 3; ++i) {
        const auto index = static_cast<std::size_t>(i);
        grid->addWidget(new QLabel(QStringLiteral("G%1").arg(i), group), 0, 2 * i);
        m_curveG.at(index) = spinBox(QStringLiteral("spnCurveG_%1").arg(i), 255, group);
        grid->addWidget(m_curveG.at(index), 0, 2 * i + 1);
        grid->addWidget(new QLabel(QStringLiteral("H%1").arg(i), group), 1, 2 * i);
        m_curveH.at(index) = spinBox(QStringLiteral("spnCurveH_%1").arg(i), 255, group);
        grid->addWidget(m_curveH.at(index), 1, 2 * i + 1);
    }
    grid->addWidget(new QLabel(tr("しきい値 J"), group), 2, 0);
    m_thresholdJ = spinBox(QStringLiteral("spnThresholdJ"), 255, group);
    grid->addWidget(m_thresholdJ, 2, 1);
    return group;
}

QWidget *frmFuelGauge::buildActions()
{
    auto *group = new QGroupBox(tr("積算電流レジスタの操作"), this);
    auto *layout = new QVBoxLayout(group);
    auto *row = new QHBoxLayout;
    m_setFull = addButton("cmdSetFull", tr("満充電に設定"), &frmFuelGauge::cmdSetFull_Click);
    m_setEmpty = addButton("cmdSetEmpty", tr("空に設定"), &frmFuelGauge::cmdSetEmpty_Click);
    m_learn = addButton("cmdLearn", tr("容量を学習"), &frmFuelGauge::cmdLearn_Click);
    row->addWidget(m_setFull);
    row->addWidget(m_setEmpty);
    row->addWidget(m_learn);
    layout->addLayout(row);
    m_counter = new QLabel(group);
    m_counter->setObjectName(QStringLiteral("lblCounter"));
    layout->addWidget(m_counter);
    return group;
}

QPushButton *frmFuelGauge::addButton(const char *name, const QString &text,
                                     void (frmFuelGauge::*slot)())
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, [this, slot] {
        try {
            (this->*slot)();
        } catch (const std::exception &error) {
            // An internal error of the bus layer is shown; the dialog stays open.
            m_prompts.message(this, QString::fromUtf8(error.what()), {}, Prompts::Icon::Critical);
        }
    });
    return button;
}

GaugeSettings::Settings frmFuelGauge::settingsShown() const
{
    GaugeSettings::Settings settings;
    for (std::size_t k = 0; k < Temperatures; ++k) {
        settings.full.at(k) = m_full.at(k)->value();
        settings.emptyB.at(k) = m_emptyB.at(k)->value();
        settings.emptyC.at(k) = m_emptyC.at(k)->value();
    }
    settings.scaleRaw = static_cast<int>(std::lround(m_scale->value() * GaugeSettings::ScaleOne));
    for (std::size_t i = 0; i < 3; ++i) {
        settings.curveG.at(i) = m_curveG.at(i)->value();
        settings.curveH.at(i) = m_curveH.at(i)->value();
    }
    settings.thresholdJ = m_thresholdJ->value();
    return settings;
}

void frmFuelGauge::showSettings(const GaugeSettings::Settings &settings)
{
    for (std::size_t k = 0; k < Temperatures; ++k) {
        m_full.at(k)->setValue(settings.full.at(k));
        m_emptyB.at(k)->setValue(settings.emptyB.at(k));
        m_emptyC.at(k)->setValue(settings.emptyC.at(k));
    }
    // A blank EEPROM holds scale 0, which no gauge can use: 1.0 is offered instead.
    const int scaleRaw = settings.scaleRaw == 0 ? GaugeSettings::ScaleOne : settings.scaleRaw;
    m_scale->setValue(static_cast<double>(scaleRaw) / GaugeSettings::ScaleOne);
    for (std::size_t i = 0; i < 3; ++i) {
        m_curveG.at(i)->setValue(settings.curveG.at(i));
        m_curveH.at(i)->setValue(settings.curveH.at(i));
    }
    m_thresholdJ->setValue(settings.thresholdJ);
}

void frmFuelGauge::showDevice()
{
    const GaugeReading &reading = m_session.reading();
    const bool library = reading.status != GaugeReading::Status::NoLibrary;
    const bool eeprom = library && m_session.eepromKnown();
    const bool configured = eeprom && GaugeSettings::IsConfigured(m_session.storedSettings());
    m_write->setEnabled(eeprom);
    m_setFull->setEnabled(configured);
    m_setEmpty->setEnabled(configured);
    m_learn->setEnabled(configured);
    if (!library)
        m_status->setText(tr("残量計ライブラリ tarnell2_1 を読み込めません。設定は表示だけです。"));
    else if (!eeprom)
        m_status->setText(tr("KR-7400の EEPROM を読めません。接続を確かめて「EEPROM から読み直す」"
                             "をクリックしてください。"));
    else if (!configured)
        m_status->setText(tr("KR-7400の EEPROM には残量計の設定がありません。「既定値」で"
                             "埋めてから「書き込み」をクリックしてください。"));
    else
        m_status->setText(tr("KR-7400の EEPROM にある設定です。"));
    m_counter->setText(tr("累積放電量: %1 mAh　　倍率: %2")
                           .arg(m_session.accumulatedDischarge())
                           .arg(scaleText(m_session.storedSettings().scale())));
}

void frmFuelGauge::report(bool ok, const QString &failure, const QString &success)
{
    showSettings(m_session.storedSettings());
    showDevice();
    if (!ok)
        m_prompts.message(this, failure, {}, Prompts::Icon::Warning);
    else if (!success.isEmpty())
        m_prompts.message(this, success, {}, Prompts::Icon::Information);
}

void frmFuelGauge::cmdDefaults_Click()
{
    const int rated = static_cast<int>(std::lround(m_ratedCapacity));
    if (rated <= 0) {
        m_prompts.message(this,
                          tr("定格容量が設定されていません。「充電・放電」の「積算容量値の設定」で"
                             "電池の定格容量を入れてください。"),
                          {}, Prompts::Icon::Warning);
        return;
    }
    const int highest = GaugeSettings::HighestCounterLevel(m_session.eeprom());
    const GaugeSettings::Settings defaults = GaugeSettings::Defaults(rated, highest);
    showSettings(defaults);
    QString text = tr("定格容量 %1 mAh からの既定値です（満充電レベル = 定格容量、空レベル B 0 %、"
                      "C 定格容量の 10 %（%2 mAh まで）、倍率 1.0）。")
                       .arg(rated)
                       .arg(GaugeSettings::DefaultReserveLimitMah);
    if (rated > highest)
        text += tr("満充電レベルは積算電流レジスタが表せる %1 mAh にしました。").arg(highest);
    m_status->setText(text + tr("「書き込み」で EEPROM に書き込みます。"));
}

void frmFuelGauge::cmdReload_Click()
{
    const GaugeSession::Outcome outcome = m_session.reload();
    report(outcome.ok, outcome.message, {});
}

QString frmFuelGauge::encodeErrorText(const GaugeSettings::EncodeError &error, double scale)
{
    using Table = GaugeSettings::EncodeError::Table;
    if (error.beyondCounter)
        return tr("満充電レベル A の %1 の値 %2 mAh は積算電流レジスタに入りません。"
                  "このセンス抵抗で積算電流レジスタが表せるのは %3 mAh までです。"
                  "\r\n何も書き込んでいません。")
            .arg(degreesText(error.index))
            .arg(error.value)
            .arg(error.highest);
    const QString table = error.table == Table::Full     ? tr("満充電レベル A")
                          : error.table == Table::EmptyB ? tr("空レベル B")
                                                         : tr("空レベル C");
    QString text = tr("%1 の %2 の値 %3 mAh は EEPROM に入りません。ここに入るのは "
                      "%4〜%5 mAh です（倍率 %6）。")
                       .arg(table, degreesText(error.index))
                       .arg(error.value)
                       .arg(error.lowest)
                       .arg(error.highest)
                       .arg(scaleText(scale));
    if (error.value < error.lowest)
        text += error.table == Table::Full
                    ? tr("\r\n満充電レベル A は温度が上がるとともに下がることはできません。")
                    : tr("\r\n空レベルは 40 ℃ から温度が下がるとともに下がることはできません。");
    else if (error.highest == error.lowest && error.table == Table::EmptyB)
        text += tr("\r\n空レベル B の 40 ℃ の値は 0 mAh だけです。");
    return text + tr("\r\n何も書き込んでいません。");
}

void frmFuelGauge::cmdWrite_Click()
{
    const GaugeSettings::Settings settings = settingsShown();
    const GaugeSettings::Encoding encoding = GaugeSettings::Encode(settings, m_session.eeprom());
    if (encoding.error) {
        m_prompts.message(this, encodeErrorText(*encoding.error, settings.scale()), {},
                          Prompts::Icon::Warning);
        return;
    }
    if (!m_prompts.confirm(this, tr("残量計の設定を KR-7400の EEPROM（20h〜25h、28h〜2Fh、32h、"
                                    "37h〜3Fh）に書き込みます。よろしいですか？\r\n"
                                    "累積放電量（26h〜27h）と、ほかの機能のバイト（31h、33h、34h"
                                    " など）は変えません。")))
        return;
    const GaugeSession::Outcome outcome = m_session.writeSettings(settings);
    report(outcome.ok, outcome.message, {});
    if (outcome.ok)
        m_status->setText(tr("書き込んで、KR-7400から読み返しました。"));
}

void frmFuelGauge::cmdSetFull_Click()
{
    const GaugeSession::Levels levels = m_session.presentLevels();
    if (!levels.ok) {
        report(false, levels.message, {});
        return;
    }
    if (levels.full > levels.highestCounter) {
        report(false,
               tr("満充電レベル %1 mAh（%2 ℃ の値）は積算電流レジスタに入りません。"
                  "積算電流レジスタが表せるのは %3 mAh までです。満充電レベルを直して"
                  "「書き込み」をクリックしてください。何も書き込んでいません。")
                   .arg(levels.full)
                   .arg(levels.temperature)
                   .arg(levels.highestCounter),
               {});
        return;
    }
    if (!m_prompts.confirm(this, tr("積算電流レジスタ（10h〜11h）を満充電レベル %1 mAh（%2 ℃ の値）"
                                    "に設定し、累積放電量を EEPROM（26h〜27h）に書き込みます。\r\n"
                                    "いまの積算容量は %3 mAh です。よろしいですか？")
                                     .arg(levels.full)
                                     .arg(levels.temperature)
                                     .arg(levels.charge)))
        return;
    const GaugeSession::Outcome outcome = m_session.setFull();
    report(outcome.ok, outcome.message, {});
}

void frmFuelGauge::cmdSetEmpty_Click()
{
    const GaugeSession::Levels levels = m_session.presentLevels();
    if (!levels.ok) {
        report(false, levels.message, {});
        return;
    }
    if (!m_prompts.confirm(this,
                           tr("積算電流レジスタ（10h〜11h）を空レベル B の %1 mAh（%2 ℃ の値）"
                              "に設定し、累積放電量を EEPROM（26h〜27h）に書き込みます。\r\n"
                              "いまの積算容量は %3 mAh です。よろしいですか？")
                               .arg(levels.emptyB)
                               .arg(levels.temperature)
                               .arg(levels.charge)))
        return;
    const GaugeSession::Outcome outcome = m_session.setEmpty();
    report(outcome.ok, outcome.message, {});
}

void frmFuelGauge::cmdLearn_Click()
{
    const GaugeSession::Levels levels = m_session.presentLevels();
    if (!levels.ok) {
        report(false, levels.message, {});
        return;
    }
    if (!m_prompts.confirm(
            this, tr("いまの積算容量 %1 mAh を満充電として倍率を学習し、新しい倍率（28h〜29h）と"
                     "累積放電量（26h〜27h）を EEPROM に書き込みます。\r\n"
                     "「空に設定」のあと満充電まで充電した直後にだけ実行してください。\r\n"
                     "いまの倍率は %2、満充電レベルは %3 mAh（%4 ℃）です。よろしいですか？")
                      .arg(levels.charge)
                      .arg(scaleText(levels.scale))
                      .arg(levels.full)
                      .arg(levels.temperature)))
        return;
    const GaugeSession::Learned learned = m_session.learn();
    report(learned.outcome.ok, learned.outcome.message,
           tr("倍率を学習しました。\r\n倍率: %1 → %2\r\n満充電レベル（%3 ℃）: %4 mAh → %5 mAh")
               .arg(scaleText(learned.oldScale), scaleText(learned.newScale))
               .arg(learned.temperature)
               .arg(learned.oldFull)
               .arg(learned.newFull));
}

void ShowFuelGaugeDialog(GaugeSession &session, Prompts &prompts, PeriodicTimer &readTimer,
                         float ratedCapacity, QWidget *owner)
{
    const TimerPause pause(readTimer);
    frmFuelGauge dialog(session, prompts, ratedCapacity, owner);
    prompts.exec(dialog);
}
