#include "engine/core/time.h"

namespace kv {

Time::State Time::state_;

}  // namespace kv
