#pragma once
// What a drop on the frame brings: the local files to open, and what is refused, as the
// user would name it.

#include <QList>
#include <QString>
#include <QUrl>
#include <string>
#include <vector>

struct FileDrop {
    std::vector<std::string> Files; // full paths, in the order dropped
    std::vector<QString> Refused;   // folders and addresses that are not local files
};

FileDrop SortDrop(const QList<QUrl>& urls);
