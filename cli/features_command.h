#pragma once
// tzprint features tag: gives the model-space entities on the standard CAD layers of the
// catalogued GIS layers, of each layer's geometry kind (point: block references; line:
// lightweight polylines; area: closed lightweight polylines), the attributes of their GIS
// layer with every field empty. Entities that already carry attributes keep them.
#include <string>
#include <vector>

struct FeaturesTagOptions {
  std::string drawing;
  std::string output;
  std::vector<long> layers;  // the GIS layers to tag; all when empty
};

int tzRunFeaturesTag(const FeaturesTagOptions& options);
