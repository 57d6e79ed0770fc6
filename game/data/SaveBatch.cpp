#include "game/data/SaveBatch.h"

#include "game/data/SaveStatus.h"

namespace {

int openBatches = 0;
// Something was saved since the outermost batch opened; a batch with nothing in it writes nothing.
bool pendingSaves = false;

} // namespace

SaveBatch::SaveBatch()
{
    ++openBatches;
}

SaveBatch::~SaveBatch()
{
    commit();
}

bool SaveBatch::commit()
{
    if (!m_open) {
        return true;
    }
    m_open = false;
    if (--openBatches > 0 || !pendingSaves) {
        return true;
    }
    pendingSaves = false;
    return SaveStatus::flushStore();
}

void SaveBatch::notePendingSave()
{
    pendingSaves = true;
}

bool SaveBatch::isOpen()
{
    return openBatches > 0;
}
