/*
 * Shares skin pictures between users by counting them and draws the thin lines and frames of the
 * skin. getImage() looks in a map under the path text as asked for and loads on a miss;
 * releaseImage() goes the other way, from picture to entry. A successful getImage() has to be
 * matched by one releaseImage().
 */
#include "CListCtrlEx_SkinUI/RenderManager.h"

#include "CListCtrlEx_SkinUI/CImageEx.h"
#include "platform/SpecialFolders.h"

#include <QColor>
#include <QFileInfo>
#include <QPainter>

namespace sw {

RenderManager& RenderManager::instance()
{
    static RenderManager manager;
    return manager;
}

RenderManager::RenderManager()
{
    // The face the skin was drawn for first, then what a Linux desktop has.
    m_defaultFont.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"),
        QStringLiteral("DejaVu Sans"), QStringLiteral("sans-serif")});
    m_defaultFont.setPixelSize(12);
}

CImageEx* RenderManager::getImage(const QString& path)
{
    auto found = m_cache.find(path);
    if (found != m_cache.end()) {
        ++found->second.uses;
        return found->second.image.get();
    }
    const QString besideExecutable = moduleFolder() + '/' + path;
    const QString file = QFileInfo::exists(besideExecutable) ? besideExecutable : path;
    auto image = std::make_unique<CImageEx>(file);
    // Nothing is stored on failure, so the next call for this path tries the disk again.
    if (image->isNull()) {
        return nullptr;
    }
    // Taken before the move below, which leaves the local pointer empty.
    CImageEx* result = image.get();
    m_cache.emplace(path, Entry {std::move(image), 1});
    return result;
}

void RenderManager::releaseImage(CImageEx* image)
{
    if (!image) {
        return;
    }
    // The map is ordered by path, so a picture is found by walking it; an unknown pointer changes
    // nothing.
    for (auto it = m_cache.begin(); it != m_cache.end(); ++it) {
        if (it->second.image.get() == image) {
            if (--it->second.uses <= 0) {
                m_cache.erase(it);
            }
            return;
        }
    }
}

int RenderManager::useCount(const QString& path) const
{
    const auto found = m_cache.find(path);
    return found == m_cache.end() ? 0 : found->second.uses;
}

QString RenderManager::moduleFolder()
{
    QString folder = SpecialFolders::moduleFolder();
    // The size test keeps the root folder "/" whole, while "/opt/app/" becomes "/opt/app".
    if (folder.size() > 1 && folder.endsWith('/')) {
        folder.chop(1);
    }
    return folder;
}

void RenderManager::drawLine(QPainter& painter, const QPoint& from, const QPoint& to)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor(237, 238, 238), 1));
    painter.drawLine(from, to);
    painter.restore();
}

void RenderManager::drawFrame(QPainter& painter, const QRect& rect, const QColor& color)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(color, 1));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws a rectangle 10 wide over 11 columns, so one is taken off.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.restore();
}

} // namespace sw
