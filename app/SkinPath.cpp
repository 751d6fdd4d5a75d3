/*
 * Joins module folder and relative path without adding a separator.
 */
#include "app/SkinPath.h"

#include "platform/SpecialFolders.h"

namespace sw {

QString SkinPath::of(const QString& relative)
{
    return SpecialFolders::moduleFolder() + relative;
}

} // namespace sw
