#pragma once

#include <QString>

namespace sw {

// Full paths of skin pictures: the module folder followed by a path that starts with "Res/".
class SkinPath {
public:
    static QString of(const QString& relative);
};

} // namespace sw
