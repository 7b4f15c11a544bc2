// Build settings of the host bridge: the sound switch for development and the social page address.
#pragma once
#include <string>

// Silences every sound effect when true.
inline constexpr bool DevSoundOff = false;

// Address of the game's page on the social network, opened by KestuUtil::GoToFacebookLike.
extern std::string FacebookPageURL;
