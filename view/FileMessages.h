#pragma once
// The messages about files that cannot be opened, each after a beep.

#include <string>
#include <vector>

class QString;
class QWidget;

// A file chosen to be opened does not open; the path is shortened to fit the box.
void ShowCannotOpen(QWidget* owner, const std::string& path);
// The file of a dump window can no longer be read; the path is shown whole.
void ShowCannotAccess(QWidget* owner, const std::string& path);
// A file that reports no size holds more than is measured of it (core/File.h); the path
// is shortened to fit the box.
void ShowMeasuredPart(QWidget* owner, const std::string& path);
// Dropped folders, and addresses that are not files of this computer, as dropped; the
// first few of many are named.
void ShowRefusedDrop(QWidget* owner, const std::vector<QString>& names);
