#pragma once

#include "backend/Request.h"

/// The stand-in for a social network: an account has at most one profile, and all linked profiles are friends.
namespace Backend::Social {

/// Makes the player's profile if need be, and gives a new access token for it.
Json LogIn(const Request& request);
/// Links the profile of an access token to its account. The first link brings hint cards.
Json Connect(const Request& request);
/// Answers "/me?..." with the player's own profile and "/<id>/picture?..." with a picture.
Json Graph(const Request& request);

} // namespace Backend::Social
