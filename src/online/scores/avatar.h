#pragma once

#include "engine/assets/image_data.h"

namespace kv {

/// A round portrait of a helmeted pilot, `size` pixels across. One id always gives the same colours and markings.
ImageData DrawAvatar(std::string_view playerId, int size);

}  // namespace kv
