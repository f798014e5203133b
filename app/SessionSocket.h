#pragma once
// The start socket at both ends, the frame's and a later start's: each end makes sure the
// other runs as this user before it sends anything or acts on what it reads.

#include "app/CommandLine.h"

#include <string>

class SessionPlace;

// How long a start waits for the frame to take its request. A frame in a long operation
// still answers, as it lets messages through; one that does not (stopped, or hung) is left
// alone, and the start opens a frame of its own.
inline constexpr int HandOverMs = 5000;

// The socket of this user's frame on this display; empty when the place is not usable,
// and then every start is a frame of its own.
std::string SessionSocketPath(const SessionPlace& place);

// Whether the process at the other end of a connected local socket runs as this user.
bool PeerIsThisUser(int socket);

// Hands the request to the frame listening at path; false when none of this user's
// answers within ms, or it refused the request.
bool HandToFrame(const std::string& path, const StartRequest& request, int ms = HandOverMs);

// A listening socket at path, non-blocking, replacing a socket left by a frame that was
// killed; -1 when a frame answers there already, or the socket cannot be made.
int ListenForStarts(const std::string& path);
