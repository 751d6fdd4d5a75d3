/*
 * Keeps the output folder and the removed task ids behind one mutex; readers get copies made under
 * the lock, so nothing they hold changes when the other thread writes.
 */
#include "convert/RunControl.h"

#include <algorithm>

namespace sw {

void RunControl::setRunOutputFolder(const std::string& folder)
{
    std::lock_guard guard(lock_);
    runOutputFolder_ = folder;
}

std::string RunControl::runOutputFolder() const
{
    std::lock_guard guard(lock_);
    return runOutputFolder_;
}

void RunControl::addRemovedTask(int taskId)
{
    std::lock_guard guard(lock_);
    removedTaskIds_.push_back(taskId);
}

bool RunControl::hasRemovedTasks() const
{
    std::lock_guard guard(lock_);
    return !removedTaskIds_.empty();
}

bool RunControl::takeRemovedTask(int taskId)
{
    std::lock_guard guard(lock_);
    const auto found = std::find(removedTaskIds_.begin(), removedTaskIds_.end(), taskId);
    if (found == removedTaskIds_.end()) {
        return false;
    }
    // Takes out the first match only: with 4, 7, 4 waiting, taking 4 leaves 7, 4.
    removedTaskIds_.erase(found);
    return true;
}

std::vector<int> RunControl::removedTaskIds() const
{
    std::lock_guard guard(lock_);
    return removedTaskIds_;
}

} // namespace sw
