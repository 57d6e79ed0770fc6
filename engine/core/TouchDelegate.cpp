/*
 * Default handlers that do nothing: a delegate refuses every touch unless it overrides
 * onTouchBegan.
 */
#include "engine/core/TouchDelegate.h"

namespace engine {

bool TouchDelegate::onTouchBegan(const Touch&)
{
    return false;
}
void TouchDelegate::onTouchMoved(const Touch&) {}
void TouchDelegate::onTouchEnded(const Touch&) {}
void TouchDelegate::onTouchCancelled(const Touch&) {}

} // namespace engine
