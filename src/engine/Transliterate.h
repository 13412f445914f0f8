// The per-letter incremental step.
#pragma once

namespace tivolen {

// Matches InputBuffer against the table and erases/types through Output.
void TransliterateStep();

}  // namespace tivolen
