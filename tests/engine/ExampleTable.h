// The eleven-entry table that the engine's and the key path's tests type
// with (k h a, t h a, k r a, t h x), already in search order, as a language file.
#pragma once

namespace tivolen::test {

inline constexpr char ElevenKeyTable[] =
    "a, 3461\n"
    "h, 3524 3530\n"
    "k, 3482 3530\n"
    "ka, 3482\n"
    "kh, 3483 3530\n"
    "kha, 3483\n"
    "kri, 3482 3530 8205 3515 3538\n"
    "r, 3515 3530\n"
    "ra, 3515\n"
    "t, 3495 3530\n"
    "tha, 3501\n";

}  // namespace tivolen::test
