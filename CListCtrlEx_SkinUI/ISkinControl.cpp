/*
 * Starts a control off with its own copy of the shared default font.
 */
#include "CListCtrlEx_SkinUI/ISkinControl.h"

#include "CListCtrlEx_SkinUI/RenderManager.h"

namespace sw {

ISkinControl::ISkinControl()
    : m_font(RenderManager::instance().defaultFont())
{
}

} // namespace sw
