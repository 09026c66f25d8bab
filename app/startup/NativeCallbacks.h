// NativeCallbacks: the receiver object of messages from the native side; it handles none.
#pragma once

#include "platform/engine/Component.h"

namespace Tamsel {

// Carried by the scene object "TSLNativeCallbacks" that the application creates at start-up.
class NativeCallbacks : public Engine::Component {};

}  // namespace Tamsel
