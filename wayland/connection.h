// The connection to the compositor and its registry's one listener, which
// binds the globals every view needs (globals.h). Outputs and seats come
// and go: the listener hands them to their owners (outputs.h, seat_input.h).
#pragma once

#include <string>

// Connects to the compositor named by the environment and binds the
// globals. False, with error set to one line, when there is no compositor,
// it does not answer within a few seconds, or it lacks shared memory or the
// xdg shell.
bool Connect(std::string& error);

// The connection's failure as one line, once a call on it has failed.
std::string ConnectionError();

// Destroys what is left of the globals and closes the connection.
void Disconnect();
