#pragma once

// Builds text items and pages for the layout tests without a PDF.
//
//   TestPage page({{"Name", 10, 20, 30, 12}, {"Age", 60, 20, 20, 12, .rgb = 0xFF0000}});
//   page.typeset();
//   EXPECT_EQ(page.item("Age").column, 2);
//
// Every piece is black 10-point text unless it says otherwise. The page owns its manager.
// A global test environment empties the shared pool when the test program ends.

#include "foundation/LxRef.h"
#include "layout/LxExcelManager.h"
#include "layout/LxExcelPage.h"
#include "layout/Lx_TextInfo.h"
#include "layout/PageAnalysis.h"

#include <string>
#include <vector>

namespace sw::test {

struct Piece {
    std::string text;
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
    double size = 10.0;
    int rgb = 0x000000;
    bool bold = false;
    // A word box without a font (OCR, hidden text layers), and how sure the OCR was.
    bool wordBox = false;
    float confidence = 100.0F;
};

// A new item (retain count 1, owned by the caller).
Lx_TextInfo* makeItem(const Piece& piece);

class TestPage {
public:
    explicit TestPage(const std::vector<Piece>& pieces);

    void typeset() { PageAnalysis::numberItems(*page_); }
    LxExcelPage* page() const { return page_.get(); }
    LxExcelManager* manager() const { return manager_.get(); }

    // The texts of allRunText, in order.
    std::vector<std::string> texts() const;
    // The item of allRunText with this text; fails the test (and returns a dummy) if there is
    // not exactly one.
    const Lx_TextInfo& item(const std::string& text) const;
    // "text@row,column" for each item of allRunText, in order, with "+r/+c" when it spans.
    std::vector<std::string> grid() const;

private:
    LxRef<LxExcelManager> manager_;
    LxRef<LxExcelPage> page_;
};

// The tree of bands below bands (a list of LxExcelTempBand) as text: a band with children
// is "[child child ...]", a band without children "(text|text|...)".
std::string treeText(const LxArray* bands);

} // namespace sw::test
