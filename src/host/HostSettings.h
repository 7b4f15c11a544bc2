// Build settings of the host bridge: the social page address.
#pragma once
#include <string>

// Address of the game's page on the social network, opened by KestuUtil::GoToFacebookLike.
extern std::string FacebookPageURL;
