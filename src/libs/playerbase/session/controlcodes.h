#pragma once

// The command codes of control packets and the actions of the player-control command, read by
// the request handler and the push handler alike.

namespace controlcodes {

// Command codes.
inline constexpr short kPlayerControl = 64;
inline constexpr short kScreenShot = 23;
inline constexpr short kPlayerFunctions = 56;

// Player-control actions.
inline constexpr int kActionCreate = 21;
inline constexpr int kActionDestroy = 24;
inline constexpr int kActionStart = 9;
inline constexpr int kActionStop = 11;
inline constexpr int kActionPause = 12;
inline constexpr int kActionResume = 10;
inline constexpr int kActionNotify = 15;
inline constexpr int kActionModify = 1;
inline constexpr int kActionAdd = 2;
inline constexpr int kActionGet = 5;
inline constexpr int kActionDelete = 3;
inline constexpr int kActionClear = 35;

}  // namespace controlcodes
