#pragma once

#include "engine/core/ActionInstant.h"

namespace engine {

/// Makes the node invisible.
class Hide : public ActionInstant
{
public:
    /// Autoreleased.
    static Hide* create();

protected:
    void execute() override;

private:
    Hide() {}
};

} // namespace engine
