#pragma once

#include "tessaline/rich_text_document.h"

namespace tessaline {

// Leaves the view visible and repainting however a highlight ends, a failure included.
class ViewRestorer {
 public:
  explicit ViewRestorer(RichTextDocument& document) : document_(document) {}
  ~ViewRestorer() {
    if (!document_.Updating()) document_.SetUpdating(true);
    document_.SetVisible(true);
  }
  ViewRestorer(const ViewRestorer&) = delete;
  ViewRestorer& operator=(const ViewRestorer&) = delete;

 private:
  RichTextDocument& document_;
};

}  // namespace tessaline
