#pragma once

// Registers every QML type and module the embedded scene imports. Idempotent: the first call
// registers, later calls do nothing. Called before any scene loads (by the player manager and
// by the scene test harness).
void registerShowrunnerQmlTypes();
