#pragma once
// Help context numbers: the topic of the help file for what the user is doing.

inline constexpr long HC_NONE = 10; // no particular topic: the help index
inline constexpr long HC_COMMANDS = 100;
inline constexpr long HC_HOWTO = 200;
inline constexpr long HC_OPEN = 300;
inline constexpr long HC_INFO = 400;
inline constexpr long HC_PRINT = 500;
inline constexpr long HC_PRINTING = 550;
inline constexpr long HC_GOTO = 600;
inline constexpr long HC_FIND = 700;
inline constexpr long HC_SEARCHING = 750;
inline constexpr long HC_DIFFERENCES = 800;
inline constexpr long HC_COMPARING = 850;
inline constexpr long HC_PREFERENCES = 900;
inline constexpr long HC_COPYING = 1100;
inline constexpr long HC_INSPECTOR = 1150;
inline constexpr long HC_ENCODING = 1200;
inline constexpr long HC_MATCHES = 1300;
inline constexpr long HC_DIFFLIST = 1350;
inline constexpr long HC_STRUCTURE = 1400;
