// The everyday model as the everyday style's decoder.
#pragma once

#include <memory>

#include "engine/everyday/EverydayModel.h"
#include "engine/styles/WordDecoder.h"

namespace tivolen {

// Loads the model files from folder (the program's folder). Throws
// FileError naming the file that is missing, short or damaged.
std::shared_ptr<const WordDecoder> LoadEverydayDecoder(const Text& folder);

// A decoder over a model already loaded.
std::shared_ptr<const WordDecoder> EverydayDecoder(std::shared_ptr<const everyday::Model> model);

}  // namespace tivolen
