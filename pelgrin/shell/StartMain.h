#pragma once

#include <functional>

class Prompts;
class frmKR7400;

// The program's entry: splash, main window load, main window shown. Returns the exit code.
int StartMain(int argc, char *argv[]);

// The same program with its message boxes and dialogs answered by `prompts`; `running` is
// called once the main window is shown, before the event loop starts. Long unattended runs
// drive the real program through this.
int StartMain(int argc, char *argv[], Prompts &prompts,
              const std::function<void(frmKR7400 &)> &running);
