#include "DeviceSetupPage.h"

#include "ui_DeviceSetupPage.h"

#include "ChoiceBox.h"
#include "DeviceMap.h"
#include "DeviceState.h"
#include "Prompts.h"
#include "Read_Write.h"
#include "RegisterChoice.h"
#include "SpecialFeatureToggle.h"
#include "TimerPause.h"
#include "frmSpecialFeatureRegister.h"
#include "frmStatusRegister.h"

#include <QLabel>
#include <QMouseEvent>

#include <exception>

using namespace RegisterChoices;

namespace {

// Status register through special feature register, and the power-on copy with the byte
// after it.
constexpr int RegistersCount = 8;
constexpr int PowerOnCopyCount = 2;

} // namespace

DeviceSetupPage::DeviceSetupPage(DeviceState &state, VemlinkBus &bus, Prompts &prompts,
                                 PeriodicTimer &readTimer, QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::DeviceSetupPage>()), m_state(state), m_bus(bus),
      m_prompts(prompts), m_readTimer(readTimer)
{
    m_ui->setupUi(this);
    m_lblSetup = {m_ui->lblSetup_0, m_ui->lblSetup_1, m_ui->lblSetup_2,
                  m_ui->lblSetup_3, m_ui->lblSetup_4, m_ui->lblSetup_5};
    m_lblSetup1 = {m_ui->lblSetup1_0, m_ui->lblSetup1_1};
    for (QLabel *label : m_lblSetup + m_lblSetup1)
        label->installEventFilter(this);
}

DeviceSetupPage::~DeviceSetupPage() = default;

QComboBox *DeviceSetupPage::cmbPMOD() const
{
    return m_ui->cmbPMOD;
}

QComboBox *DeviceSetupPage::cmbRNAOP() const
{
    return m_ui->cmbRNAOP;
}

QComboBox *DeviceSetupPage::cmbUVEN() const
{
    return m_ui->cmbUVEN;
}

template <typename Action> void DeviceSetupPage::reportingFailures(Action action)
{
    // An internal error of the bus layer is shown; the program goes on.
    try {
        action();
    } catch (const std::exception &error) {
        m_prompts.message(window(), QString::fromUtf8(error.what()), {}, Prompts::Icon::Critical);
    }
}

void DeviceSetupPage::UpdateSetup()
{
    reportingFailures([this] { updateSetup(); });
}

void DeviceSetupPage::updateSetup()
{
    using namespace Read_Write;
    ReadMemory(m_state, m_bus, DeviceMap::StatusAddress, RegistersCount);
    const int status = m_state.ReadBuffer(DeviceMap::StatusAddress);
    const int special = m_state.ReadBuffer(DeviceMap::SpecialFeatureAddress);
    ReadMemory(m_state, m_bus, DeviceMap::StatusDefaultAddress, PowerOnCopyCount);
    const int powerOn = m_state.ReadBuffer(DeviceMap::StatusDefaultAddress);

    // A set PMOD reads "組み込み" here, unlike its selector.
    m_ui->lblPMOD->setText((status & PMOD.mask) != 0 ? tr("組み込み") : PMOD.textFor(status));
    m_ui->lblRNAOP->setText(RNAOP.textFor(status));
    m_ui->lblUVEN->setText(UVEN.textFor(status));
    m_ui->lblPIO->setText(PIO.textFor(special));
    showPowerOn(powerOn);
}

void DeviceSetupPage::showPowerOn(int powerOn)
{
    m_reportedPowerOn = powerOn;
    ShowChoice(*m_ui->cmbPMOD, PMOD.textFor(powerOn));
    ShowChoice(*m_ui->cmbRNAOP, RNAOP.textFor(powerOn));
    ShowChoice(*m_ui->cmbUVEN, UVEN.textFor(powerOn));
}

void DeviceSetupPage::ShowReportedPowerOn()
{
    if (m_reportedPowerOn >= 0) {
        showPowerOn(m_reportedPowerOn);
        return;
    }
    for (QComboBox *box : {m_ui->cmbPMOD, m_ui->cmbRNAOP, m_ui->cmbUVEN})
        ShowChoice(*box, QString());
}

template <typename Dialog> void DeviceSetupPage::showDialog()
{
    reportingFailures([this] {
        const TimerPause pause(m_readTimer);
        Dialog dialog(m_state, m_bus, m_prompts, window());
        dialog.Form_Load();
        m_prompts.exec(dialog);
    });
}

void DeviceSetupPage::ShowStatusRegister()
{
    showDialog<frmStatusRegister>();
}

void DeviceSetupPage::ShowSpecialFeatureRegister()
{
    showDialog<frmSpecialFeatureRegister>();
}

void DeviceSetupPage::cmdTogglePIO_Click()
{
    reportingFailures([this] { ToggleSpecialFeatureBit(m_state, m_bus, DeviceMap::PIO); });
}

void DeviceSetupPage::cmdTogglePOR_Click()
{
    reportingFailures([this] { ToggleSpecialFeatureBit(m_state, m_bus, DeviceMap::POR); });
}

bool DeviceSetupPage::eventFilter(QObject *watched, QEvent *event)
{
    auto *label = qobject_cast<QLabel *>(watched);
    if (label && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // A press that is dragged off the label before release is no click.
        if (mouse->button() != Qt::LeftButton ||
            !label->rect().contains(mouse->position().toPoint()))
            return QWidget::eventFilter(watched, event);
        if (m_lblSetup.contains(label)) {
            ShowStatusRegister();
            return true;
        }
        if (m_lblSetup1.contains(label)) {
            ShowSpecialFeatureRegister();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
