#pragma once

#include <QIcon>

// The program's icon: a page of hexadecimal digits under a magnifying lens.
QIcon AppIcon();
