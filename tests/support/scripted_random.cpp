/*
 * Replays g_script through a plain function pointer, which carries no state of its own, so the
 * script lives in a global.
 */
#include "tests/support/scripted_random.h"

#include <utility>

ScriptedRandom g_script;

static int NextScripted()
{
    const std::size_t index = g_script.draws++;
    return index < g_script.script.size() ? g_script.script[index] : g_script.afterScript;
}

int (*UseScript(std::vector<int> script, int afterScript))()
{
    g_script = ScriptedRandom{std::move(script), afterScript, 0};
    return NextScripted;
}
