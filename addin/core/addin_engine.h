#pragma once
// The add-in's highlighting engine: the shared engine in its add-in variant, its colours and
// switches taken from the settings when it is made.

#include <memory>

#include "core/quorlix_settings.h"
#include "tessaline/csyntaxparser.h"

namespace tintpress {

std::unique_ptr<tessaline::CSyntaxparser> MakeAddInEngine(const QuorlixSettings& settings);

}  // namespace tintpress
