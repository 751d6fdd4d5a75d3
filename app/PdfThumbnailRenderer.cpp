/*
 * Opens a document in a fresh MuPDF context, unlocks it if needed, draws page one onto a white
 * pixel map and copies that into a QImage. The context takes its memory through the budget
 * functions, which share the object's Budget and refuse requests past its limit. Another thread
 * can stop a render through a flag checked between steps and a cookie that MuPDF reads while
 * drawing. MuPDF reports errors by long jump, so cleanup sits in fz_always and after fz_catch.
 */
#include "app/PdfThumbnailRenderer.h"

extern "C" {
#include <mupdf/fitz.h>
}

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace sw {

namespace {

// Each block carries its size in front of it, so the allocator can count what it holds.
constexpr std::size_t header = alignof(std::max_align_t) > sizeof(std::size_t)
    ? alignof(std::max_align_t)
    : sizeof(std::size_t);

// Counts the sizes callers asked for, without the header in front of each block. used stays at or
// below limit, so the checks can subtract the two without wrapping.
struct Budget {
    std::size_t limit;
    std::size_t used = 0;
    std::size_t peak = 0;
};

void* budgetMalloc(void* user, std::size_t size)
{
    auto* budget = static_cast<Budget*>(user);
    // Compares with the room left, because used + size could wrap: with limit 100 and used 70, a
    // request for 40 exceeds 30 and is refused.
    if (size > budget->limit - budget->used || size > budget->limit) {
        return nullptr;
    }
    auto* block = static_cast<unsigned char*>(std::malloc(size + header));
    if (!block) {
        return nullptr;
    }
    std::memcpy(block, &size, sizeof size);
    budget->used += size;
    if (budget->used > budget->peak) {
        budget->peak = budget->used;
    }
    return block + header;
}

void budgetFree(void* user, void* pointer)
{
    if (!pointer) {
        return;
    }
    auto* budget = static_cast<Budget*>(user);
    auto* block = static_cast<unsigned char*>(pointer) - header;
    std::size_t size;
    std::memcpy(&size, block, sizeof size);
    budget->used -= size;
    std::free(block);
}

void* budgetRealloc(void* user, void* pointer, std::size_t size)
{
    if (!pointer) {
        return budgetMalloc(user, size);
    }
    if (size == 0) {
        budgetFree(user, pointer);
        return nullptr;
    }
    auto* budget = static_cast<Budget*>(user);
    auto* block = static_cast<unsigned char*>(pointer) - header;
    std::size_t old;
    std::memcpy(&old, block, sizeof old);
    // Only growth is checked, and only by the difference: going from 40 to 60 bytes needs room for
    // 20. A refusal leaves the old block valid and still counted, as realloc does.
    if (size > old && size - old > budget->limit - budget->used) {
        return nullptr;
    }
    auto* grown = static_cast<unsigned char*>(std::realloc(block, size + header));
    if (!grown) {
        return nullptr;
    }
    std::memcpy(grown, &size, sizeof size);
    budget->used = budget->used - old + size;
    if (budget->used > budget->peak) {
        budget->peak = budget->used;
    }
    return grown + header;
}

void dropMessage(void*, const char*) { }

// Copies MuPDF's RGBA samples into a picture whose fourth byte is not alpha: the pixel map
// was filled with opaque white before the page was drawn, so every pixel is opaque already.
QImage toImage(fz_context* ctx, fz_pixmap* pixmap)
{
    const int w = fz_pixmap_width(ctx, pixmap);
    const int h = fz_pixmap_height(ctx, pixmap);
    const int n = fz_pixmap_components(ctx, pixmap);
    const std::ptrdiff_t stride = fz_pixmap_stride(ctx, pixmap);
    const unsigned char* samples = fz_pixmap_samples(ctx, pixmap);
    QImage image(w, h, QImage::Format_RGB32);
    // The image is null when a side is zero or its memory cannot be had; the loop below also needs
    // three colour samples per pixel.
    if (image.isNull() || n < 3) {
        return {};
    }
    for (int y = 0; y < h; ++y) {
        const unsigned char* source = samples + y * stride;
        auto* target = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x, source += n) {
            target[x] = qRgb(source[0], source[1], source[2]);
        }
    }
    return image;
}

} // namespace

struct PdfThumbnailRenderer::State {
    Budget budget;
    fz_cookie cookie {};
    // Set by abort() and not cleared by renderFirstPage(), so an abort made before a render makes
    // that render return at once.
    std::atomic<bool> abortRequested {false};
    std::atomic<bool> drawing {false};
};

std::string PdfThumbnailRenderer::fallbackPassword()
{
    return SHEETWRIGHT_THUMBNAIL_PASSWORD;
}

PdfThumbnailRenderer::PdfThumbnailRenderer(std::size_t memoryLimit)
    : m_state(std::make_unique<State>())
{
    m_state->budget.limit = memoryLimit;
}

PdfThumbnailRenderer::~PdfThumbnailRenderer() = default;

void PdfThumbnailRenderer::abort()
{
    m_state->abortRequested = true;
    // MuPDF polls this field between drawing operations.
    std::atomic_ref<int>(m_state->cookie.abort).store(1);
}

bool PdfThumbnailRenderer::isDrawing() const
{
    return m_state->drawing;
}

bool PdfThumbnailRenderer::wasAborted() const
{
    return m_state->abortRequested;
}

std::size_t PdfThumbnailRenderer::peakMemory() const
{
    return m_state->budget.peak;
}

QImage PdfThumbnailRenderer::renderFirstPage(
    const std::string& path, const std::vector<std::string>& passwords, int zoom)
{
    State& state = *m_state;
    // The previous render's context is gone by now, so counting restarts at zero and the peak
    // covers this render alone.
    state.budget.used = 0;
    state.budget.peak = 0;
    if (state.abortRequested || zoom <= 0) {
        return {};
    }

    const std::string fallback = fallbackPassword();
    const fz_alloc_context allocator {&state.budget, budgetMalloc, budgetRealloc, budgetFree};
    fz_context* ctx = fz_new_context(&allocator, nullptr, FZ_STORE_DEFAULT);
    if (!ctx) {
        return {};
    }
    fz_set_error_callback(ctx, dropMessage, nullptr);
    fz_set_warning_callback(ctx, dropMessage, nullptr);

    // Only trivially destructible locals live inside the try block: MuPDF leaves it with a
    // long jump.
    fz_document* doc = nullptr;
    fz_page* page = nullptr;
    fz_pixmap* pixmap = nullptr;
    fz_device* device = nullptr;
    int drawn = 0;
    // fz_var keeps these values from being lost in registers when a long jump leaves the block, so
    // the cleanup sees the current pointers.
    fz_var(doc);
    fz_var(page);
    fz_var(pixmap);
    fz_var(device);
    fz_var(drawn);
    fz_try(ctx)
    {
        fz_register_document_handlers(ctx);
        doc = fz_open_document(ctx, path.c_str());
        bool open = !fz_needs_password(ctx, doc);
        for (std::size_t i = 0; !open && i < passwords.size(); ++i) {
            open = fz_authenticate_password(ctx, doc, passwords[i].c_str()) != 0;
        }
        if (!open) {
            open = fz_authenticate_password(ctx, doc, fallback.c_str()) != 0;
        }
        if (open && !state.abortRequested) {
            page = fz_load_page(ctx, doc, 0);
            const float scale = static_cast<float>(zoom) / 100.0f;
            const fz_matrix transform = fz_scale(scale, scale);
            // The bounds go through the same transform as the drawing, so the pixel map fits the
            // page even when its origin is not zero: 200 by 100 points at zoom 50 gives 100 by 50
            // pixels.
            const fz_irect box
                = fz_round_rect(fz_transform_rect(fz_bound_page(ctx, page), transform));
            pixmap = fz_new_pixmap_with_bbox(ctx, fz_device_rgb(ctx), box, nullptr, 1);
            fz_clear_pixmap_with_value(ctx, pixmap, 255);
            device = fz_new_draw_device(ctx, fz_identity, pixmap);
            state.drawing = true;
            fz_run_page(ctx, page, device, transform, &state.cookie);
            state.drawing = false;
            fz_close_device(ctx, device);
            drawn = 1;
        }
    }
    fz_always(ctx)
    {
        // The pixel map is not dropped here because toImage() still reads it. The drop functions
        // accept null for whatever was not reached.
        fz_drop_device(ctx, device);
        fz_drop_page(ctx, page);
        fz_drop_document(ctx, doc);
    }
    fz_catch(ctx)
    {
        drawn = 0;
    }
    // An error while drawing jumps past the line that clears this inside the block.
    state.drawing = false;
    QImage image;
    // An aborted fz_run_page returns normally with a partly drawn page, so drawn alone does not
    // prove the picture complete.
    if (drawn && !state.abortRequested && !std::atomic_ref<int>(state.cookie.abort).load()) {
        image = toImage(ctx, pixmap);
    }
    fz_drop_pixmap(ctx, pixmap);
    fz_drop_context(ctx);
    return image;
}

} // namespace sw
