#include "ocr/TesseractEngine.h"

#include "ocr/InkMap.h"
#include "ocr/LeptonicaImages.h"
#include "ocr/OcrMarks.h"
#include "ocr/OcrRulings.h"
#include "ocr/OcrSecondLook.h"
#include "ocr/OcrShading.h"

#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>
#include <tesseract/resultiterator.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <mutex>
#include <optional>
#include <vector>

namespace sw {

namespace {

struct TextFree {
    void operator()(char* text) const { delete[] text; }
};
using TextRef = std::unique_ptr<char, TextFree>;

// Tesseract's starts share tables of the library: one at a time.
std::mutex& startLock()
{
    static std::mutex lock;
    return lock;
}

// OpenMP's teams off for the calling thread (the setting belongs to each thread's data
// environment): the runtime is whichever libtesseract was built with, so it is looked up
// among libtesseract's own dependencies (loaded into a module of their own, they are not in
// the program's global scope), and nothing happens without one.
using SetLevels = void (*)(int);

SetLevels openMpLevels()
{
    Dl_info library {};
    if (dladdr(reinterpret_cast<void*>(&tesseract::TessBaseAPI::Version), &library) != 0
        && library.dli_fname != nullptr) {
        if (void* handle = dlopen(library.dli_fname, RTLD_LAZY | RTLD_NOLOAD); handle != nullptr) {
            auto* found = reinterpret_cast<SetLevels>(dlsym(handle, "omp_set_max_active_levels"));
            dlclose(handle); // libtesseract stays: this only gave back the reference taken
            if (found != nullptr) {
                return found;
            }
        }
    }
    return reinterpret_cast<SetLevels>(dlsym(RTLD_DEFAULT, "omp_set_max_active_levels"));
}

void serialiseOpenMp()
{
    static const SetLevels setLevels = openMpLevels();
    if (setLevels != nullptr) {
        setLevels(0);
    }
}

bool initialise(tesseract::TessBaseAPI& api, const std::string& folder,
    const std::string& languages, tesseract::OcrEngineMode mode)
{
    std::vector<std::string> names {"debug_file"};
    std::vector<std::string> values {"/dev/null"};
    return api.Init(folder.c_str(), languages.c_str(), mode, nullptr, 0, &names, &values, false)
        == 0;
}

bool cancelRequested(void* flag, int /*words*/)
{
    return static_cast<const std::atomic<bool>*>(flag)->load();
}

// The word's text without the blanks the recogniser may put around it.
std::string trimmed(const char* text)
{
    std::string word = text != nullptr ? text : "";
    const auto blank = [](unsigned char c) { return c == ' ' || c == '\n' || c == '\t'; };
    while (!word.empty() && blank(static_cast<unsigned char>(word.back()))) {
        word.pop_back();
    }
    std::size_t first = 0;
    while (first < word.size() && blank(static_cast<unsigned char>(word[first]))) {
        ++first;
    }
    return word.substr(first);
}

void collectWords(tesseract::TessBaseAPI& api, OcrPage& page)
{
    std::unique_ptr<tesseract::ResultIterator> it(api.GetIterator());
    if (!it) {
        return;
    }
    constexpr auto kWord = tesseract::RIL_WORD;
    do {
        const TextRef text(it->GetUTF8Text(kWord));
        std::string word = trimmed(text.get());
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        if (word.empty() || !it->BoundingBox(kWord, &left, &top, &right, &bottom)) {
            continue;
        }
        OcrWord read;
        read.text = std::move(word);
        read.left = left;
        read.top = top;
        read.right = right;
        read.bottom = bottom;
        read.confidence = std::clamp(it->Confidence(kWord), 0.0F, 100.0F);
        read.lineTop = read.top;
        read.lineBottom = read.bottom;
        read.baseline = read.bottom;
        // The line's ascender and descender lines where the word stands: its baseline there,
        // less the heights the line's letters reach above it and below it.
        int x1 = 0;
        int y1 = 0;
        int x2 = 0;
        int y2 = 0;
        float rowHeight = 0;
        float descenders = 0;
        float ascenders = 0;
        it->RowAttributes(&rowHeight, &descenders, &ascenders);
        if (rowHeight > 0 && it->Baseline(tesseract::RIL_TEXTLINE, &x1, &y1, &x2, &y2)) {
            const double middle = (read.left + read.right) / 2;
            const double baseline
                = x2 != x1 ? y1 + (y2 - y1) * (middle - x1) / (x2 - x1) : (y1 + y2) / 2.0;
            read.baseline = baseline;
            read.lineTop = std::min(read.top, baseline - rowHeight - descenders);
            read.lineBottom = std::max(read.bottom, baseline - descenders);
        }
        page.words.push_back(std::move(read));
    } while (it->Next(kWord));
}

// The words reader finds on image alone, read at dpi in the reader's present mode; none when
// the image is empty or cannot be handed over. The reader's results of its page go.
std::vector<OcrWord> wordsOn(tesseract::TessBaseAPI& reader, const GreyImage& image, int dpi)
{
    OcrPage read;
    const PixRef canvas = image.empty() ? PixRef() : pixOf(image);
    if (canvas) {
        reader.SetImage(canvas.get());
        reader.SetSourceResolution(dpi);
        if (reader.Recognize(nullptr) == 0) {
            collectWords(reader, read);
        }
    }
    return std::move(read.words);
}

// The straightened page's grey pixels, the source of every part read again: converted from
// its Pix once per page, when a part is first read.
class StraightPage {
public:
    explicit StraightPage(Pix* straight)
        : straight(straight)
    {
    }
    const GreyImage& grey()
    {
        if (!image) {
            image = greyOf(straight);
        }
        return *image;
    }

private:
    Pix* straight;
    std::optional<GreyImage> image;
};

// What the page's reading left unread or read with doubt (OcrSecondLook), read once more
// region by region as a line of its own, and its lone dashes. The reader's results of the
// page go.
void readAgain(tesseract::TessBaseAPI& reader, StraightPage& straight,
    const std::vector<InkBlob>& blobs, std::vector<OcrWord>& words, const std::atomic<bool>& cancel)
{
    OcrSecondLook::Plan plan = OcrSecondLook::plan(blobs, words);
    std::vector<OcrWord> found = std::move(plan.dashes);
    if (!plan.regions.empty() || !plan.rereads.empty()) {
        const GreyImage& page = straight.grey();
        const tesseract::PageSegMode mode = reader.GetPageSegMode();
        reader.SetPageSegMode(tesseract::PSM_SINGLE_LINE);
        // The words read on the region's own image, where they stand on the page.
        const auto readLine = [&](const InkRegion& region) {
            std::vector<OcrWord> read;
            if (cancel.load()) {
                return read;
            }
            read = wordsOn(reader, OcrSecondLook::imageOf(page, region), page.dpi);
            for (OcrWord& word : read) {
                word = OcrSecondLook::placed(region, std::move(word));
            }
            return read;
        };
        for (const InkRegion& region : plan.regions) {
            for (OcrWord& word : readLine(region)) {
                if (word.confidence >= OcrSecondLook::kLeastConfidence) {
                    found.push_back(std::move(word));
                }
            }
        }
        std::vector<bool> replaced(words.size(), false);
        for (const OcrSecondLook::Reread& reread : plan.rereads) {
            std::vector<OcrWord> again = readLine(reread.region);
            if (OcrSecondLook::readsBetter(reread, words, again)) {
                for (const std::size_t i : reread.words) {
                    replaced[i] = true;
                }
                std::move(again.begin(), again.end(), std::back_inserter(found));
            }
        }
        reader.SetPageSegMode(mode);
        std::size_t index = 0;
        std::erase_if(words, [&](const OcrWord&) { return replaced[index++]; });
    }
    std::move(found.begin(), found.end(), std::back_inserter(words));
}

// The words of the filled areas of straight (shaded cells, black on the recogniser's black
// and white page), each read again on an image of its own (OcrShading), where the page's
// reading found none. The reader's results of the page go.
void readShading(tesseract::TessBaseAPI& reader, StraightPage& straight,
    const std::vector<FilledArea>& areas, std::vector<OcrWord>& words,
    const std::atomic<bool>& cancel)
{
    if (areas.empty()) {
        return;
    }
    const GreyImage& page = straight.grey();
    for (const FilledArea& area : areas) {
        if (cancel.load()) {
            return;
        }
        OcrShading::addRead(
            area, page.dpi, wordsOn(reader, OcrShading::imageOf(page, area), page.dpi), words);
    }
}

} // namespace

struct TesseractEngine::Parts {
    tesseract::TessBaseAPI reader;
    std::unique_ptr<tesseract::TessBaseAPI> orientation; // null without the model
};

TesseractEngine::TesseractEngine(std::unique_ptr<Parts> made)
    : parts(std::move(made))
{
}

TesseractEngine::~TesseractEngine()
{
    parts->reader.End();
    if (parts->orientation) {
        parts->orientation->End();
    }
}

OcrEngine::Start TesseractEngine::start(
    const std::string& languages, const std::string& dataFolder, bool orientationModel)
{
    serialiseOpenMp();
    auto parts = std::make_unique<Parts>();
    const std::lock_guard<std::mutex> lock(startLock());
    if (!initialise(parts->reader, dataFolder, languages, tesseract::OEM_DEFAULT)) {
        return {nullptr, "cannot load the OCR languages " + languages + " from " + dataFolder};
    }
    // Sparse text: every word found wherever it stands, in no order. The analysis builds
    // lines and columns from the boxes itself; the recogniser's own page layout drops
    // whole table columns it takes for something else (seen on plain four-column tables).
    parts->reader.SetPageSegMode(tesseract::PSM_SPARSE_TEXT);
    if (orientationModel) {
        parts->orientation = std::make_unique<tesseract::TessBaseAPI>();
        if (initialise(*parts->orientation, dataFolder, "osd", tesseract::OEM_TESSERACT_ONLY)) {
            parts->orientation->SetPageSegMode(tesseract::PSM_OSD_ONLY);
        } else {
            parts->orientation.reset(); // pages are read as they stand
        }
    }
    return {std::unique_ptr<OcrEngine>(new TesseractEngine(std::move(parts))), {}};
}

OcrEngine::Outcome TesseractEngine::read(
    const GreyImage& image, const std::atomic<bool>& cancel, OcrPage& page)
{
    page = OcrPage();
    if (image.empty() || image.stride < image.width
        || image.pixels.size() < static_cast<std::size_t>(image.stride) * image.height) {
        return Outcome::Failed;
    }
    const int dpi = image.dpi > 0 ? image.dpi : 300;
    PixRef pix = pixOf(image);
    if (!pix) {
        return Outcome::Failed;
    }

    if (parts->orientation && !cancel.load()) {
        tesseract::TessBaseAPI& orientation = *parts->orientation;
        orientation.SetImage(pix.get());
        orientation.SetSourceResolution(dpi);
        int degrees = 0;
        float confidence = 0;
        const char* script = nullptr;
        float scriptConfidence = 0;
        // degrees: how far the text stands turned clockwise; turning the page back by as
        // much sets it upright.
        if (orientation.DetectOrientationScript(&degrees, &confidence, &script, &scriptConfidence)
            && confidence >= kTurnConfidence && degrees % 90 == 0 && degrees % 360 != 0) {
            page.turn = (360 - degrees % 360) % 360;
            if (PixRef turned(pixRotateOrth(pix.get(), page.turn / 90)); turned) {
                pix = std::move(turned);
            } else {
                page.turn = 0;
            }
        }
        orientation.Clear();
    }

    float skew = 0;
    float skewConfidence = 0;
    if (PixRef straight(pixFindSkewAndDeskew(pix.get(), 0, &skew, &skewConfidence)); straight) {
        pix = std::move(straight);
        page.skewDegrees = skewConfidence > 0 ? skew : 0;
    }
    page.width = pixGetWidth(pix.get());
    page.height = pixGetHeight(pix.get());
    page.dpi = dpi;
    if (cancel.load()) {
        return Outcome::Cancelled;
    }

    tesseract::TessBaseAPI& reader = parts->reader;
    reader.SetImage(pix.get());
    reader.SetSourceResolution(dpi);
    // The ruling lines, from the recogniser's black and white page before it reads: its
    // reading takes the lines it finds out of that image (the same image, not a copy).
    std::vector<FilledArea> filled;
    if (PixRef binary(reader.GetThresholdedImage()); binary) {
        page.lines = OcrRulings::find(binary.get(), dpi, &filled);
    }
    tesseract::ETEXT_DESC monitor;
    monitor.cancel = &cancelRequested;
    monitor.cancel_this = const_cast<std::atomic<bool>*>(&cancel);
    const int recognised = reader.Recognize(&monitor);
    if (cancel.load()) {
        reader.Clear();
        return Outcome::Cancelled;
    }
    if (recognised != 0) {
        reader.Clear();
        return Outcome::Failed;
    }
    collectWords(reader, page);
    StraightPage straight(pix.get());
    // The recogniser's own black and white page: the ink the words were read from.
    if (PixRef binary(reader.GetThresholdedImage()); binary) {
        const std::vector<InkBlob> blobs = inkOf(binary.get()).blobs();
        binary.reset();
        readAgain(reader, straight, blobs, page.words, cancel);
        OcrMarks::mendDashes(blobs, page.words);
        OcrMarks::joinSplitNumbers(blobs, page.words);
        OcrMarks::mendPoints(blobs, page.words);
    }
    readShading(reader, straight, filled, page.words, cancel);
    reader.Clear(); // the page's results go: memory stays that of one page
    return cancel.load() ? Outcome::Cancelled : Outcome::Read;
}

} // namespace sw
