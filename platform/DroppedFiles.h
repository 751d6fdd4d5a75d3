#pragma once

#include <QStringList>

class QMimeData;

namespace sw {

// The files of a drop: the local paths of a drag's URLs, in the order the drag gives them.
// Addresses that are not local files are left out.
class DroppedFiles {
public:
    static bool hasFiles(const QMimeData* data);
    static QStringList paths(const QMimeData* data);
};

} // namespace sw
