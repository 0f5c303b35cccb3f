/*
 * Carries a session's folders and processes from start to end. The constructor settles the user
 * first, since both folders are made for it, and programs are then started as that same user. A
 * derived fixture's destructor runs before this one, so it can stop its processes while their
 * folder still exists.
 */
#include "tests/wayland/test_session.h"

#include "tests/wayland/test_folder.h"
#include "tests/posix/wait_for.h"

#include <csignal>
#include <filesystem>

TestSession::TestSession(const std::string& pattern) : user_(ClientUser())
{
    work_ = MakeTestFolder(pattern, user_);
    if (!work_.empty()) runtime_ = MakeRuntimeFolder(work_, user_);
}

TestSession::~TestSession()
{
    if (!work_.empty()) std::filesystem::remove_all(work_);
}

std::string TestSession::Place(const std::string& program) const
{
    return PlaceProgram(work_, program);
}

std::unique_ptr<ChildProcess> TestSession::Start(const std::string& program, const std::vector<std::string>& args,
                                                 const std::vector<std::pair<std::string, const char*>>& environment) const
{
    std::vector<std::pair<std::string, const char*>> all = ClientEnvironment();
    // Coming after the session's own pairs, the caller's can replace a name that both set.
    all.insert(all.end(), environment.begin(), environment.end());
    return std::make_unique<ChildProcess>(program, args, "", all, user_);
}

std::optional<int> TestSession::Run(const std::string& program, const std::vector<std::string>& args,
                                    const std::vector<std::pair<std::string, const char*>>& environment) const
{
    // The temporary process object lives until the wait returns and is destroyed with this
    // statement, so a program that outlasts the limit does not outlive the call.
    return Start(program, args, environment)->WaitForExit(kPatience);
}

bool TestSession::Screenshot(const std::string&, const std::string&) const
{
    return false;
}

std::unique_ptr<ChildProcess> TestSession::StartBus(const std::string& socket) const
{
    auto daemon = std::make_unique<ChildProcess>(
        "/usr/bin/dbus-daemon", std::vector<std::string>{"--session", "--nofork", "--address=unix:path=" + socket}, "",
        std::vector<std::pair<std::string, const char*>>{{"HOME", work_.c_str()}}, user_);
    // An early exit of the daemon also ends the wait, so a failed start need not use up the whole
    // limit. The second look at the socket tells the two outcomes apart.
    if (!WaitFor(kPatience, [&] { return std::filesystem::exists(socket) || daemon->Exited(); }) ||
        !std::filesystem::exists(socket))
        return nullptr;
    return daemon;
}

void TestSession::Stop(std::unique_ptr<ChildProcess>& process)
{
    if (!process) return;
    process->Signal(SIGTERM);
    process->WaitForExit(kPatience);
    process.reset();  // kills it if it is still there
}
