#include "tests/wayland/frame_record.h"

#include <regex>
#include <set>
#include <sstream>

namespace {

// A request the client sent ("-> object.request(arguments)") or an event
// it received ("object.event(arguments)"), after the log's time stamp.
const std::regex kMessage(R"(^\[[ 0-9.]+\] +(-> )?([a-z_0-9]+@[0-9]+)\.([a-z_]+)\((.*)\)$)");
const std::regex kObject(R"([a-z_0-9]+@[0-9]+)");

// The first object named in the arguments; empty if none.
std::string FirstObject(const std::string& arguments)
{
    std::smatch match;
    return std::regex_search(arguments, match, kObject) ? match.str() : std::string();
}

}  // namespace

FrameRecord ReadFrameRecord(const std::string& log)
{
    FrameRecord record;
    std::map<std::string, std::string> attached;  // by surface: the buffer attached since its last commit
    std::map<std::string, std::string> asked;     // by surface: the callback asked for since its last commit
    std::map<std::string, std::string> awaited;   // by surface: the callback of its last commit, until done
    std::set<std::string> held;                   // buffers committed and not yet released
    std::istringstream lines(log);
    std::string line;
    while (std::getline(lines, line)) {
        std::smatch match;
        if (!std::regex_match(line, match, kMessage)) continue;
        const bool request = match[1].matched;
        const std::string object = match[2];
        const std::string message = match[3];
        const std::string arguments = match[4];
        if (request && message == "attach") {
            attached[object] = FirstObject(arguments);
            if (held.count(attached[object])) record.breaches.push_back(line);
        } else if (request && message == "frame") {
            asked[object] = FirstObject(arguments);
        } else if (request && message == "commit") {
            if (awaited.count(object)) record.breaches.push_back(line);
            awaited.erase(object);
            if (asked.count(object)) awaited[object] = asked[object];
            asked.erase(object);
            const auto buffer = attached.find(object);
            if (buffer != attached.end() && !buffer->second.empty()) {
                held.insert(buffer->second);
                ++record.commits[object];
            }
            attached.erase(object);
        } else if (request && message == "destroy") {
            // A surface gone waits for nothing; a buffer gone may come back
            // under its number as a new one.
            attached.erase(object);
            asked.erase(object);
            awaited.erase(object);
            held.erase(object);
        } else if (!request && message == "done") {
            for (auto it = awaited.begin(); it != awaited.end(); ++it)
                if (it->second == object) {
                    awaited.erase(it);
                    break;
                }
        } else if (!request && message == "release") {
            held.erase(object);
        }
    }
    return record;
}
