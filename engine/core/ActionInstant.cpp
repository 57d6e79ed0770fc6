/*
 * Finishes in one step, marked done before execute() runs, and returns all of dtSec unused.
 */
#include "engine/core/ActionInstant.h"

namespace engine {

double ActionInstant::step(double dtSec)
{
    m_done = true;
    execute();
    return dtSec;
}

} // namespace engine
