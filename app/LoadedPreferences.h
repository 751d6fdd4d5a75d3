#pragma once

#include "convert/SettingsRecord.h"

#include <mutex>

namespace sw {

// The preferences as last loaded from the settings file, shared by the window and a
// conversion run: any thread may read them while the window loads them again.
class LoadedPreferences {
public:
    SettingsRecord get() const;
    void set(const SettingsRecord& record);
    // Reads the settings file (a file without its root element leaves them as they are).
    void reload();

private:
    mutable std::mutex m_lock;
    SettingsRecord m_record;
};

} // namespace sw
