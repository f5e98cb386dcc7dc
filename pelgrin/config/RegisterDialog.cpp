#include "RegisterDialog.h"

#include "DeviceState.h"
#include "Prompts.h"
#include "Read_Write.h"

#include <QAbstractButton>
#include <QLabel>

#include <exception>

RegisterDialog::RegisterDialog(DeviceState &state, VemlinkBus &bus, Prompts &prompts,
                               QWidget *parent)
    : QDialog(parent), m_state(state), m_bus(bus), m_prompts(prompts)
{
}

void RegisterDialog::setResponseLabel(QLabel &label)
{
    m_response = &label;
    m_response->clear();
}

void RegisterDialog::onClick(QAbstractButton &button, std::function<void()> handler)
{
    connect(&button, &QAbstractButton::clicked, this, [this, handler = std::move(handler)] {
        try {
            handler();
        } catch (const std::exception &error) {
            m_prompts.message(this, QString::fromUtf8(error.what()), {}, Prompts::Icon::Critical);
        }
    });
}

void RegisterDialog::readRegister(int address)
{
    const bool answered = Read_Write::ReadMemory(m_state, m_bus, address, 1);
    RegisterValue = m_state.ReadBuffer(address);
    if (m_response)
        m_response->setText(answered ? QString() : tr("KR-7400が応答しません。"));
}
