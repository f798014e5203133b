#pragma once
// The user's date and time conventions, read once at start-up from the C library's
// time locale.

#include "core/IntlSettings.h"

#include <string_view>

// Translates the locale's strftime forms. Whatever does not translate keeps its default.
IntlSettings IntlFromLocale(std::string_view dateFormat, std::string_view timeFormat,
                            std::string_view am, std::string_view pm);

// The settings of the LC_TIME locale of the environment; the C and POSIX locales give
// the defaults.
IntlSettings ReadIntl();
