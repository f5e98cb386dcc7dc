#pragma once

class QWidget;

// The port selection dialog as the adapter object asks for it. The window side provides
// one (connection/PortDialogLauncher); a program without windows has none, and the adapter
// object then reports a missing connection instead of asking.
class PortDialog
{
public:
    virtual ~PortDialog() = default;
    // Shows the dialog modally; returns when it has closed, true when it connected the
    // adapter on the port chosen.
    virtual bool run(QWidget *owner) = 0;
    // Closes a dialog that is open, as its Cancel button would.
    virtual void close() = 0;
};
