#pragma once

// The program's entry: splash, main window load, main window shown. Returns the exit code.
int StartMain(int argc, char *argv[]);
