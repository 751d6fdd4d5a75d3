#pragma once

// Excelfills: one fill record of the style sheet: a pattern type and optional foreground and
// background colours (empty texts are not written). The style sheet's list owns the records.

#include "foundation/LxObject.h"
#include "foundation/LxRef.h"
#include "foundation/LxString.h"

#include <string_view>

namespace sw {

class Excelfills : public LxObject {
public:
    // Pattern "none", no colours.
    Excelfills();
    explicit Excelfills(std::string_view patternType);
    ~Excelfills() override;

    const LxString* patternType() const { return patternType_.get(); }
    const LxString* foregroundColor() const { return foregroundColor_.get(); }
    const LxString* backgroundColor() const { return backgroundColor_.get(); }
    void setPatternType(std::string_view text);
    void setForegroundColor(std::string_view text);
    void setBackgroundColor(std::string_view text);

private:
    LxRef<LxString> patternType_;
    LxRef<LxString> foregroundColor_;
    LxRef<LxString> backgroundColor_;
};

} // namespace sw
