#pragma once

// An LxObject that notes its own destruction, to check who releases what and in which order.

#include "foundation/LxObject.h"

#include <vector>

namespace sw::test {

class Probe : public LxObject {
public:
    Probe(int id, std::vector<int>* deaths)
        : id_(id)
        , deaths_(deaths)
    {
    }
    ~Probe() override { deaths_->push_back(id_); }

private:
    int id_;
    std::vector<int>* deaths_;
};

} // namespace sw::test
