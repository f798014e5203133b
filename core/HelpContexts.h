#pragma once
// Help context numbers: the topic of the help file for what the user is doing.

enum HelpContextId : long {
    HC_NONE = 10, // no particular topic: the help index
    HC_COMMANDS = 100,
    HC_HOWTO = 200,
    HC_OPEN = 300,
    HC_INFO = 400,
    HC_PRINT = 500,
    HC_PRINTING = 550,
    HC_GOTO = 600,
    HC_FIND = 700,
    HC_SEARCHING = 750,
    HC_DIFFERENCES = 800,
    HC_COMPARING = 850,
    HC_PREFERENCES = 900,
    HC_COPYING = 1100,
    HC_INSPECTOR = 1150,
};
