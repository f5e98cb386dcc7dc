#pragma once

// pelgrin-record: records the battery monitor's measurements to a log file, without a window.
// Exit status: 0 done (duration reached, stopped by a signal), 1 failure during the recording,
// 2 usage, 3 no adapter or no device.
int RecordMain(int argc, char *argv[]);
