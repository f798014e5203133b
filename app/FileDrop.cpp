/*
 * Sorts the addresses of a drop into local paths to open and names to refuse, each list in the
 * order given, without opening any file.
 */
#include "app/FileDrop.h"

#include "app/DirectoryListing.h"

#include <QFile>
#include <sys/stat.h>

namespace {

bool IsFolder(const std::string& path) {
    struct stat st {};
    // A path that stat cannot examine is no folder, so SortDrop still lists it as a file; a link
    // to a folder counts as one.
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

FileDrop SortDrop(const QList<QUrl>& urls) {
    FileDrop drop;
    for (const QUrl& url : urls) {
        // A file of another machine ("file://host/...") is not local, whatever its scheme.
        if (!url.isLocalFile() || !(url.host().isEmpty() || url.host() == u"localhost")) {
            drop.Refused.push_back(url.toDisplayString());
            continue;
        }
        const std::string path = FullPath(QFile::encodeName(url.toLocalFile()).toStdString());
        if (IsFolder(path))
            drop.Refused.push_back(url.toLocalFile());
        else
            drop.Files.push_back(path);
    }
    return drop;
}
