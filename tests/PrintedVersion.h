#pragma once
// The version as the page header prints it: the program's version without its patch
// level, after "Hexlark V".

#include "core/HexlarkVersion.h"

#include <string>

inline std::string PrintedVersion() {
    const std::string version = HexlarkVersion;
    return "Hexlark V" + version.substr(0, version.rfind('.'));
}
