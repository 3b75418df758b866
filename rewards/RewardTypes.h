#pragma once

namespace Water::Rewards {

// Registers the component types of the reward popups (daily reward, deep-link reward, prize games).
void RegisterRewardTypes();

}  // namespace Water::Rewards
