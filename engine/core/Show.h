#pragma once

#include "engine/core/ActionInstant.h"

namespace engine {

/// Makes the node visible.
class Show : public ActionInstant
{
public:
    /// Autoreleased.
    static Show* create();

protected:
    void execute() override;

private:
    Show() {}
};

} // namespace engine
