#include "app/LoadedPreferences.h"

#include "convert/SettingsFile.h"

namespace sw {

SettingsRecord LoadedPreferences::get() const
{
    const std::lock_guard<std::mutex> lock(m_lock);
    return m_record;
}

void LoadedPreferences::set(const SettingsRecord& record)
{
    const std::lock_guard<std::mutex> lock(m_lock);
    m_record = record;
}

void LoadedPreferences::reload()
{
    SettingsRecord loaded = get();
    SettingsFile::load(loaded);
    set(loaded);
}

} // namespace sw
