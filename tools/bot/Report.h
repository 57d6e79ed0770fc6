#pragma once

#include "tools/bot/Campaign.h"
#include "tools/bot/Targets.h"

#include <string>
#include <vector>

namespace bot {

/// The balance report: every play and the targets as JSON, and a picture of the lives left per
/// level and difficulty for each profile with the campaign's collection growing below.
class Report
{
public:
    static engine::JsonValue toJson(const std::vector<PlayEntry>& plays,
                                    const std::vector<TargetResult>& targets,
                                    const engine::JsonValue& campaign);
    static std::vector<PlayEntry> playsFromJson(const engine::JsonValue& json);
    /// False when the picture could not be written.
    static bool writePicture(const std::string& path, const std::vector<PlayEntry>& plays,
                             const CollectionTable& collections);
};

} // namespace bot
