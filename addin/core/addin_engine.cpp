/*
 * Copies four colours and two switches into a new engine, so changed settings need another engine.
 * Normal text gets the fixed colour 0, and the SQL switch comes from SQLhigh rather than Bool.
 */
#include "core/addin_engine.h"

namespace tintpress {

std::unique_ptr<tessaline::CSyntaxparser> MakeAddInEngine(const QuorlixSettings& settings) {
  auto engine = std::make_unique<tessaline::CSyntaxparser>(tessaline::EngineVariant::AddIn);
  engine->SetColorKeyword(settings.ColorValue(settings::kWords));
  engine->SetColorComment(settings.ColorValue(settings::kCommentColor));
  engine->SetColorString(settings.ColorValue(settings::kStrings));
  engine->SetColorSQL(settings.ColorValue(settings::kSQL));
  engine->SetColorNormal(0);
  engine->SetTextHighlighting(settings.Bool(settings::kTexthigh));
  engine->SetSQLHighlighting(settings.SQLhigh());
  return engine;
}

}  // namespace tintpress
