// What the fixtures of the headless compositors share: a scratch folder
// that the compositor's user may read, run and write in, the sockets they
// make in it, and the programs copied there. A test run as root runs the
// compositor and its clients as the user nobody, since sway and KWin
// refuse root or need a user session.
#pragma once

#include <optional>
#include <string>

// nobody when the test runs as root; none otherwise.
std::optional<std::string> ClientUser();

// Makes a folder from the mkdtemp pattern, open to all to read and run and
// owned by the user; empty on failure.
std::string MakeTestFolder(const std::string& pattern, const std::optional<std::string>& user);

// Makes folder/name, private to the user, as an XDG_RUNTIME_DIR; its path.
std::string MakeRuntimeFolder(const std::string& folder, const std::optional<std::string>& user);

// An entry of the folder whose name starts with prefix, does not end with
// the suffix to avoid and is not the name taken (another program's, in a
// folder two share); empty if there is none.
std::string FindEntry(const std::string& folder, const std::string& prefix, const std::string& avoid,
                      const std::string& taken = "");

// Copies a program into the folder, keeping its name and dropping any file
// capability it carries; its path there.
std::string PlaceProgram(const std::string& folder, const std::string& program);

// How long a test waits for anything a compositor or a client does: a
// loaded machine cannot outlast it.
constexpr double kPatience = 60;
