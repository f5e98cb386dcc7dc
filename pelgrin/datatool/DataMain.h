#pragma once

// pelgrin-data's main: the whole program, so tests run it in-process.
int DataMain(int argc, char *argv[]);
