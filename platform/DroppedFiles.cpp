/*
 * Picks the local files out of a drop; hasFiles() builds the same list as paths(), so the two
 * agree, and null data gives an empty list.
 */
#include "platform/DroppedFiles.h"

#include <QDir>
#include <QMimeData>
#include <QUrl>

namespace sw {

bool DroppedFiles::hasFiles(const QMimeData* data)
{
    return !paths(data).isEmpty();
}

QStringList DroppedFiles::paths(const QMimeData* data)
{
    QStringList result;
    if (!data || !data->hasUrls()) {
        return result;
    }
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile()) {
            result.append(QDir::toNativeSeparators(url.toLocalFile()));
        }
    }
    return result;
}

} // namespace sw
