/*
 * Defines the abstract effect's virtual destructor, so effects can be deleted through IEffect
 * pointers.
 */
#include "nwquickitem/ieffect.h"

IEffect::~IEffect() = default;
