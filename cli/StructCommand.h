#pragma once
// hexlark-cli struct: a file's structure by a Kaitai Struct format, as JSON.

#include "cli/CliArgs.h"

int RunStruct(const StructArgs& args, int outFd, int errFd);
