#pragma once

#include <QDialog>

#include <cstdint>
#include <functional>

class Prompts;
class QAbstractButton;
class QLabel;
class VemlinkBus;
struct DeviceState;

// What the two register dialogs share: the device they talk to, the register image being
// shown or built, and the line that says when the values shown are not the device's.
class RegisterDialog : public QDialog
{
    Q_OBJECT

public:
    // The image of the register byte being shown or built.
    std::uint16_t RegisterValue = 0;

protected:
    RegisterDialog(DeviceState &state, VemlinkBus &bus, Prompts &prompts, QWidget *parent);

    // Called once the form is set up: the label of the no-answer line.
    void setResponseLabel(QLabel &label);
    // Runs the handler on every click; an internal error of the bus layer is shown and the
    // dialog stays open.
    void onClick(QAbstractButton &button, std::function<void()> handler);
    // ReadMemory of one byte into RegisterValue. A failed read leaves the byte last read from
    // that address in ReadBuffer, which is then used, and says so on the no-answer line.
    void readRegister(int address);

    DeviceState &m_state;
    VemlinkBus &m_bus;

private:
    Prompts &m_prompts;
    QLabel *m_response = nullptr;
};
