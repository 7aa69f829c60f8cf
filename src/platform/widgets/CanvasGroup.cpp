/*
 * Registers the CanvasGroup component, whose behaviour is inline in its header.
 */
#include "platform/widgets/CanvasGroup.h"

#include "platform/data/TypeRegistry.h"

REGISTER_COMPONENT(CanvasGroup);
