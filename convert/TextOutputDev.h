#pragma once

#include "convert/CapturedString.h"

#include <OutputDev.h>

#include <string>
#include <vector>

class GfxState;
class GooString;

namespace sw {

// The text capture device: an output device of the PDF library that records one
// CapturedString per string operand a page draws, in drawing order (form XObjects
// included), and nothing else. It joins nothing and tests no visibility: clipped, covered,
// invisible (render mode 3) and off-page text are all recorded. The device owns its records
// until clearCaptures or takeCaptures; it never fails after construction.
class TextOutputDev : public ::OutputDev {
public:
    TextOutputDev();
    ~TextOutputDev() override;
    TextOutputDev(const TextOutputDev&) = delete;
    TextOutputDev& operator=(const TextOutputDev&) = delete;

    bool isOk() const { return ok; }

    const std::vector<CapturedString>& capturedStrings() const { return records; }
    // Hands the records to the caller and leaves the list empty.
    std::vector<CapturedString> takeCaptures();
    void clearCaptures();

    // Capability answers: device space with its origin at the top-left, strings drawn
    // character by character, Type 3 glyph procedures not run, text only.
    bool upsideDown() override { return true; }
    bool useDrawChar() override { return true; }
    bool interpretType3Chars() override { return false; }
    bool needNonText() override { return false; }
    bool needCharCount() override { return true; }

    void beginString(GfxState* state, const GooString* s) override;
    void drawChar(GfxState* state, double x, double y, double dx, double dy, double originX,
        double originY, CharCode code, int nBytes, const Unicode* u, int uLen) override;
    void endString(GfxState* state) override;

    // Whether a string with these bytes is recorded at all: two-byte-or-longer strings
    // starting 0x00 0x80..0x8F are not (0x00 0x90 and above are).
    static bool isEligible(const std::string& bytes);

private:
    // What the hooks gather between beginString and endString.
    struct PendingString {
        bool open = false;
        std::string bytes;
        double x0 = 0; // user-space start point, text rise included
        double y0 = 0;
        double advanceX = 0; // user-space displacement over the whole string
        double advanceY = 0;
        int drawnChars = 0;
        std::string text;
    };

    void captureString(GfxState* state, const PendingString& pending);

    std::vector<CapturedString> records;
    PendingString pending;
    bool ok = false;
};

} // namespace sw
