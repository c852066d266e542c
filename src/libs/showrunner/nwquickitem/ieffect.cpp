#include "ieffect.h"

IEffect::~IEffect() = default;
