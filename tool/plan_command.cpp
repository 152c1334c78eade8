// plan ROM [--level N] [--need BITS]: which tile cells to change so that
// the levels compress into fewer bits.

#include <string>
#include <vector>

#include <wx/intl.h>

#include "level/level_codec.h"
#include "level/level_planner.h"
#include "rom/messages.h"
#include "tool/tool_commands.h"

namespace {

// How many suggestions a plan without a need prints.
constexpr size_t kListedSuggestions = 10;

std::string SuggestionLines(const std::vector<Suggestion>& suggestions, size_t most)
{
    std::string text;
    for (size_t i = 0; i < suggestions.size() && i < most; ++i)
        text += SuggestionText(suggestions[i]) + "\n";
    return text;
}

}  // namespace

int RunPlan(ToolSession& session)
{
    if (const int status = session.LoadRom())
        return status;
    const LevelSet& levels = session.Levels();
    const int level = session.Request().level;
    int32_t need = session.Request().need;
    if (need < 0) {
        // Without --need: what the levels lack, when they do not fit.
        const int64_t over = CountStreamBits(levels)
            - LevelCapacityBits(session.Loaded().levelByteCount);
        need = over > 0 ? static_cast<int32_t>(over) : 0;
    }
    if (need == 0) {
        session.Out() << SuggestionLines(PlanSuggestions(levels, level), kListedSuggestions);
        return 0;
    }

    const Plan plan = PlanUntil(levels, need, level);
    session.Out() << SuggestionLines(plan.steps, plan.steps.size());
    if (plan.steps.empty() || plan.saved >= need)
        return 0;
    const int32_t missing = need - plan.saved;
    return session.Fail(session.Request().romPath,
                        wxString::Format(wxPLURAL("These changes save %d of the %d bits needed; "
                                                  "%d bit is still missing.",
                                                  "These changes save %d of the %d bits needed; "
                                                  "%d bits are still missing.",
                                                  missing),
                                         static_cast<int>(plan.saved), static_cast<int>(need),
                                         static_cast<int>(missing)));
}
